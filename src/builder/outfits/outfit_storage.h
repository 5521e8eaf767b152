#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/catalogue/outfit_draft.h"

namespace PLIX::ZoruvARO {
class JsonAsset;
}

namespace PLIX::ZadaviVIZ {
class Avatar;
}

namespace PLIX::AB {

/// The process-wide set of the outfits in the wardrobe: the user's own, and the presets that everyone is offered.
/// Membership is by object, in the order of adding; while a save is under way two outfits share an id. An outfit keeps
/// its id as the inventory wrote it, and is sent back under it; ids are compared without regard to case.
class OutfitStorage {
public:
    using OutfitList = std::vector<OutfitDraftPtr>;

    struct NewOutfit {
        std::string id;
        std::string imageAddress;
    };

    static inline OutfitList Outfits;

    /// Reads the user-outfits reply. An outfit replaces an earlier one with its id. Throws for any other text.
    static void ImportAvatarInventoryWardrobe(std::string_view json);
    static void AddOutfit(OutfitDraftPtr outfit);
    static void RemoveOutfit(OutfitDraftPtr outfit) { std::erase(Outfits, outfit); }
    static void PurgeInvalidOutfits(const OutfitList& targets);
    static void ClearStorage() { Outfits.clear(); }

    // Each of these gives null when there is none.
    static OutfitDraftPtr GetOutfitById(std::string_view id);
    /// The outfit that the profile-outfit reply names. Throws FormatError for a reply that cannot be read.
    static OutfitDraftPtr LoadLoggedUserOutfit(const JsonAsset* profileOutfitAsset);
    static OutfitDraftPtr GetFirstValidOutfit();
    static OutfitDraftPtr GetRandomOutfitFromStorage();

    /// The user's outfits that can never be built again.
    static OutfitList GetAllMarkedForDeleteOutfits();
    /// The valid outfits of this figure type, or of every type for Universal.
    static OutfitList GetAllTypedOutfits(AvatarType preferredType);
    static OutfitList GetAllInvalidOutfits();
    static OutfitList GetPublicOutfits();
    static OutfitList GetCustomOutfits();
    static std::vector<std::string> GetPublicOutfitsNamesList();

    // Neither adds its outfit to the set.
    /// What the avatar wears now. It is complete, since its items are loaded.
    static OutfitDraftPtr CreateOutfitFromItemHierarchy(const OutfitDraft::ProviderPtr& provider, std::string id,
                                                        const Avatar& avatar);
    static OutfitDraftPtr GenerateNewRandomOutfit(AvatarType figureType);

    /// The id that an empty add-outfit reply leaves. It names no outfit, and is never sent.
    static constexpr std::string_view PlaceholderId = "must_override";

    /// Reads the add-outfit reply. Throws FormatError for one that is neither empty nor holds an id.
    static NewOutfit ReadNewOutfitResponse(const JsonAsset& asset);
    /// The id of the user's outfit in a user-outfits reply that an add-outfit request with this body stored, wearing
    /// what was sent: the outfit that it was to replace while the reply lists that one, else one that no outfit of
    /// the set but `saved` has the id of. Nothing when there is none. Throws FormatError for a reply or a body that
    /// cannot be read.
    static std::optional<std::string> FindAddedOutfit(std::string_view userOutfits, std::string_view addBody,
                                                      const OutfitDraft* saved = nullptr);
};

}  // namespace PLIX::AB
