#pragma once

#include "avatar/catalogue/outfit_draft.h"
#include "avatar/service/avatar_provider.h"

namespace PLIX::AB {

/// Adds the addresses of the private inventory: the user's outfits, unlocked items and profile outfit.
class ZavureZezorodEndpoints final : public AvatarBaseEndpoints {
public:
    static constexpr std::string_view addOutfitToUser = "AddOutfit";
    static constexpr std::string_view deleteOutfitFromUser = "DeleteOutfit";
    static constexpr std::string_view getActiveOutfitForUser = "GetProfileOutfit";
    static constexpr std::string_view getUnlockedItemsForUser = "GetUnlockedItems";
    static constexpr std::string_view getOutfitsForUser = "GetUserOutfits";
    static constexpr std::string_view setMyActiveOutfit = "SetProfileOutfit";
    static constexpr std::string_view shareAvatar = "ShareAvatar";

    std::string AddOutfitToUser() const { return Endpoint(addOutfitToUser); }
    std::string DeleteOutfitFromUser() const { return Endpoint(deleteOutfitFromUser); }
    std::string GetActiveOutfitForUser() const { return Endpoint(getActiveOutfitForUser); }
    std::string GetUnlockedItemsForUser() const { return Endpoint(getUnlockedItemsForUser); }
    std::string GetOutfitsForUser() const { return Endpoint(getOutfitsForUser); }
    std::string SetMyActiveOutfit() const { return Endpoint(setMyActiveOutfit); }
    std::string ShareAvatar() const { return Endpoint(shareAvatar); }

    /// The picture that stands for an outfit that has just been saved, on the inventory's own server.
    std::string NewOutfitImage() const;
};

/// Makes the requests of the private inventory. They need the user's login, so the host performs them.
class ZavureZezorodAssetProvider final : public AvatarBaseAssetProvider {
public:
    LoadMethod privateInventoryMethod = LoadMethod::NONE;

    using AvatarBaseAssetProvider::AvatarBaseAssetProvider;

    /// A table of another class counts as empty.
    const ZavureZezorodEndpoints& BuilderEndpoints() const;

    // Null for LoadMethod::NONE.
    JsonAssetPtr UserOutfitsAsset() const;
    JsonAssetPtr UserUnlockedItemsAsset() const;
    JsonAssetPtr CurrentOutfitForUserAsset() const;

    // These throw NotSupportedError unless the inventory is on the web.
    /// With an `updateID`, the outfit replaces the one of that id.
    JsonAssetPtr UploadOutfitAsset(const OutfitDraft& outfit, bool setActive, const std::string& updateID = {}) const;
    JsonAssetPtr DeleteOutfitAsset(const std::string& outfitId) const;
    JsonAssetPtr SetOutfitAsset(const std::string& id) const;
    JsonAssetPtr ShareAvatarAsset(const std::string& shareOutfitJson, const std::string& additionalParams) const;

private:
    JsonAssetPtr Read(const std::string& endpoint, bool suppressResponseCode = false) const;
    JsonAssetPtr Write(HTTPMethod method, const std::string& address, ResponseRequest reply, std::string body) const;
};

}  // namespace PLIX::AB
