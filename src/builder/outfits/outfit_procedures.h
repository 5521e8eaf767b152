#pragma once

#include "avatar/catalogue/outfit_draft.h"

namespace PLIX::ZoruvARO {
class JsonAsset;
}

namespace PLIX::ZadaviVIZ {
class Avatar;
}

namespace PLIX::AB {

/// The workflows that keep the outfit store and the private inventory in step. Each calls its handler exactly once,
/// with Complete or the status of the failure, and with the outfit concerned unless it says otherwise. They show
/// nothing to the user.
class OutfitProcedures {
public:
    using Handler = EntityResultHandler;

    /// The profile outfit.
    static inline OutfitDraftPtr TargetUserOutfit;

    /// Makes sure that there is a valid profile outfit. FailedData when there is none to choose, or the reply cannot
    /// be read.
    static void ValidateFirstAvatar(const JsonAsset* profileOutfitAsset, Handler handler);
    /// The handler gets the request's asset.
    static void SelectProfileOutfit(OutfitDraftPtr outfit, Handler handler);
    /// The handler gets no entity.
    static void DeleteMarkedOutfits(Handler handler);

    /// Saves it as a new outfit, and leaves the store alone.
    static void UploadOutfit(OutfitDraftPtr outfit, Handler handler);
    /// Downloads its items, saves it, and only then adds it to the store.
    static void UploadNewRandomOutfit(OutfitDraftPtr outfit, Handler handler);
    /// Downloads a random outfit that is neither saved nor stored.
    static void LoadNewRandomOutfit(AvatarType figureType, Handler handler);
    /// Saves what the avatar wears: in place of `current` when that is the user's own, else as a new outfit. The
    /// handler gets the new outfit, which is in the store whatever the status.
    static void UpdateOutfit(const OutfitDraft::ProviderPtr& provider, Handler handler, const Avatar& avatar,
                             OutfitDraftPtr current, bool userOutfit, bool setActive);

    /// When the outfit to delete is the profile outfit, `next` first takes that place.
    static void DeleteAvatar(OutfitDraftPtr next, OutfitDraftPtr profile, OutfitDraftPtr toDelete, Handler handler);
    static void DeleteOutfit(Handler handler, OutfitDraftPtr outfit);
    /// The handler gets the request's asset.
    static void ShareAvatar(const std::string& outfitJson, const std::string& shareParameters, Handler handler);

    /// Whether a save of this outfit may have been stored without the builder knowing: its answer was lost, and the
    /// user's outfits could not be had, or did not hold it while the request might still be carried out. Saving or
    /// deleting it again first looks for it in the inventory.
    static bool IsUnsettled(const OutfitDraftPtr& outfit);
    /// Gives the outfit the id and the picture that the add-outfit reply means.
    static void SetNewOutfitProperties(const JsonAsset& reply, OutfitDraft& outfit);
};

}  // namespace PLIX::AB
