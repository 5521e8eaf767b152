#pragma once

#include "avatar/catalogue/outfit_draft.h"
#include "avatar/service/avatar_provider.h"
#include "frame/application/plix_application.h"

namespace PLIX::ZadaviVIZ {

class Avatar;

enum class AvatarErrorLoadCode {
    None,
    Cancelled,
    BadDownload,
    InconsistentData,
    NotValidated,
    MissingItems,
    Unsupported
};

/// Gets the rig object, which is then the caller's, or the reason why there is none.
using AvatarResultHandler = std::function<void(Ref<SceneObject> rig, AvatarErrorLoadCode code)>;

/// The avatar library's application object: turns outfits into figures.
class AvatarGenerator final : public PLIXApplication {
public:
    std::string AppName() const override { return "ZadaviVIZ"; }
    std::shared_ptr<AvatarBaseAssetProvider> Provider() const;

    void Initialize(std::shared_ptr<AvatarBaseAssetProvider> assetProvider);

    OutfitDraftPtr MakeOutfit(std::string outfitJson) const;

    /// Downloads the outfit and dresses the rig of this template name in it. Answers exactly once: within the call
    /// when the outfit is refused or already loaded.
    void ConstructWithOutfit(const OutfitDraftPtr& outfit, std::string rigTemplate, bool addCollisionVolumes,
                             AvatarResultHandler result);

    /// The host's connection field becomes the one that the torso hangs on.
    static Ref<Avatar> SetupAvatarComponent(SceneObject& host, AvatarType figureType, bool addCollisionVolumes);
};

}  // namespace PLIX::ZadaviVIZ
