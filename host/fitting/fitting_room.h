#pragma once

#include "avatar/figure/avatar.h"
#include "avatar/service/avatar_generator_service.h"

namespace Fitting {

using namespace Kiro;
using namespace PLIX::ZoruvARO;
using namespace PLIX::ZadaviVIZ;

/// The avatar service without the builder around it, for contact sheets, benchmarks and tests. Every operation steps
/// the running engine until it has its answer.
class FittingRoom {
public:
    struct Figure {
        Ref<Avatar> avatar;
        AvatarErrorLoadCode code = AvatarErrorLoadCode::None;
    };

    const AvatarGeneratorService::ConfigurationPtr configuration = std::make_shared<ZadaviVIZServiceConfiguration>();
    Ref<AvatarGeneratorService> service;

    explicit FittingRoom(std::string configurationLink);
    FittingRoom(const FittingRoom&) = delete;
    /// Also empties the catalogue and the caches in memory, as the end of the process would.
    ~FittingRoom();

    /// One attempt to bring the catalogue up.
    bool Start();

    /// The outfits that come with the content, not yet loaded.
    std::vector<OutfitDraftPtr> Presets() const;
    /// The first preset of this type, with nothing but its torso, legs and head.
    OutfitDraftPtr BareOutfit(AvatarType figureType) const;
    /// All that fit the figure, locked ones too, by type and name.
    static std::vector<ItemDraftPtr> ItemsFor(AvatarType figureType);
    /// Throws when the figure has no item of this name.
    static ItemDraftPtr Item(AvatarType figureType, std::string_view name);

    Figure Order(const OutfitDraftPtr& outfit, bool collisionVolumes = false) const;
    static bool Load(const ItemDraftPtr& item);
    /// Puts the item on, after something for it to hang on if it needs that. Empty when it does not fit this field.
    static Ref<SceneItem> Wear(Avatar& avatar, const ItemDraftPtr& item, int connectionID = 0);
};

}  // namespace Fitting
