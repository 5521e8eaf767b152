#pragma once

#include <string>
#include <vector>

#include "frame/utils/json.h"

// Outfits as the private inventory keeps them.

namespace PLIX::ZadaviVIZ {

struct BackendOutfitItem {
    std::string Slot, ItemId;
    int SubslotId = 0;  ///< The connection id of the parent's field that it hangs on.
    std::vector<BackendOutfitItem> Item;

    bool operator==(const BackendOutfitItem&) const = default;
};

struct BackendOutfitDraft {
    /// No avatar is nested deeper than this.
    static constexpr int DeepestItem = 64;

    std::string Name, Type, SkinMaterial;
    /// The torso. Nothing when the outfit has none, holds something other than items, or is nested too deeply.
    std::optional<BackendOutfitItem> Item;

    /// Reads an outfit object or a typed record.
    static BackendOutfitDraft FromJson(const Json::Value& json);

    // The three forms in which an outfit travels. The first two leave out what is 0 or empty.
    std::string ToOutfitObject() const;
    /// {"OutfitDraft": {...}}, without a theme.
    std::string ToWrappedObject() const;
    /// Every key is present, and the sub-slot is a number.
    std::string ToTypedRecord() const;

    bool operator==(const BackendOutfitDraft&) const = default;
};

struct BackendOutfitImages {
    std::string avatarbuilderoutfit, bigheadoutfit;
};

struct BackendOutfit {
    std::string Id;
    bool UserCreated = false;
    BackendOutfitImages Images;
    BackendOutfitDraft OutfitDraft;
};

/// The reply that lists the user's wardrobe.
struct BackendOutfitsJsonModel {
    std::vector<BackendOutfit> Outfits;

    /// Throws FormatError unless the text holds a list of outfits.
    static BackendOutfitsJsonModel FromJson(std::string_view text);
};

}  // namespace PLIX::ZadaviVIZ
