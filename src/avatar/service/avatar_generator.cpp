/*
 * Turns an outfit into a figure in the scene. ConstructWithOutfit turns away outfits that are not
 * ready, schedules the download of the others, and builds the rig in the callback. BuildFigure
 * creates a host object with the avatar component, lets the avatar construct the rig, and then
 * hangs the host below that rig. Each way out reports through the result handler, with a rig or
 * with an error code. Initialize hands the asset provider to the item storage as well.
 */
#include "avatar/service/avatar_generator.h"

#include <set>

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/brickling_avatar.h"
#include "avatar/figure/puppet_avatar.h"
#include "engine/core/random.h"
#include "frame/logger.h"
#include "model/compound_entity_tracker.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;
using Code = AvatarErrorLoadCode;

namespace {

/// Prints that arrived a few frames before the last item have gone back to their files. The workers decode them again
/// while the rig is read and dressed here, instead of the frame that first draws them decoding one after the other.
void DecodePrintsAhead(const OutfitDraft& outfit) {
    // A set, so a print that several items share is visited once.
    std::set<std::shared_ptr<CompoundDecorationAsset>> prints;
    outfit.CollectConstituentEntities<CompoundDecorationAsset>(prints);
    for (const auto& print : prints) {
        for (const auto& texture : print->Decorations) {
            if (texture) texture->DecodeAhead();
        }
    }
}

/// Empty, and nothing is left behind, when the outfit's items do not make a figure.
Ref<SceneObject> BuildFigure(const OutfitDraft& outfit, const std::string& rigTemplate, bool addCollisionVolumes) {
    const auto host = SceneObject::Create("AvatarModel");
    // SetupAvatarComponent fetches this field from the host, so it must be added first.
    host->AddComponent<ConnectionField>();
    const Ref<Avatar> avatar = AvatarGenerator::SetupAvatarComponent(*host, outfit.FigureType, addCollisionVolumes);

    Ref<SceneObject> rig;
    try {
        // The rig stays empty when the properties cannot be loaded as well as when something
        // throws, and both cases end in the clean-up below.
        if (avatar->LoadPropertiesFromOutfit(outfit)) rig = avatar->ConstructAnimatedFigure(rigTemplate, true);
    } catch (const std::exception& failure) {
        PLIXLogger::LogWarning(AVATAR_BUILDING, "Outfit '{0}' could not be built: {1}", outfit.GUID, failure.what());
    }
    if (!rig) {
        // The avatar clears up while its host still exists, as it is a component of that host.
        avatar->DestroyAvatar();
        Destroy(host);
        return {};
    }

    Transform& transform = host->GetTransform();
    // The parent is set first because the position below is local to the rig. A brickling gets a
    // fixed place. A puppet is moved 1.8 along its own up axis: unturned at (0, 0.2, 0), it ends
    // at (0, 2, 0).
    transform.SetParent(rig->GetTransform());
    transform.SetLocalPosition(outfit.FigureType == AvatarType::Brickling
                                   ? Vector3(0.5f, 1.08f, 0.08f)
                                   : transform.LocalPosition() + transform.LocalRotation() * Vector3(0, 1.8f, 0));
    return rig;
}

}  // namespace

std::shared_ptr<AvatarBaseAssetProvider> AvatarGenerator::Provider() const {
    // Gives null when the provider is of another type.
    return std::dynamic_pointer_cast<AvatarBaseAssetProvider>(provider);
}

void AvatarGenerator::Initialize(std::shared_ptr<AvatarBaseAssetProvider> assetProvider) {
    provider = assetProvider;
    // These two settings are static, so they hold for all brick geometry and not just for this
    // generator's figures.
    BrickGeometryAsset::OffsetDecorationSurfaces = true;
    BrickGeometryAsset::ScaleDownBricks = false;
    ItemStorage::Configure(AppVersion, std::move(assetProvider));
}

OutfitDraftPtr AvatarGenerator::MakeOutfit(std::string outfitJson) const {
    return std::make_shared<OutfitDraft>(Provider(), Random::Guid(), std::move(outfitJson));
}

// For an outfit in one of the three refused states the handler runs before this returns. Otherwise
// it is called from the download's callback.
void AvatarGenerator::ConstructWithOutfit(const OutfitDraftPtr& outfit, std::string rigTemplate,
                                          bool addCollisionVolumes, AvatarResultHandler result) {
    if (outfit->State == OutfitState::Unsupported) return result({}, Code::Unsupported);
    if (outfit->State == OutfitState::MissingItems) return result({}, Code::MissingItems);
    if (outfit->State == OutfitState::NotValidated) {
        PLIXLogger::LogWarning(AVATAR_BUILDING, "You must Validate() the outfit first.");
        return result({}, Code::NotValidated);
    }

    // Captures by value, because the template name, the flag and the handler are needed after this
    // call has ended.
    const auto onDownloaded = [=](EntityStatus status, const EntityPtr& entity) {
        const auto loaded = std::static_pointer_cast<OutfitDraft>(entity);
        if (status != EntityStatus::Complete) {
            const Code code = loaded->IsCancelled() ? Code::Cancelled : Code::BadDownload;
            CompoundEntityTracker::Instance().UnloadCompoundEntity(loaded, false);
            return result({}, code);
        }
        // The state is read again because loading may have changed it since the check above. Only
        // a valid outfit is built.
        if (loaded->State == OutfitState::Unsupported) return result({}, Code::Unsupported);
        if (loaded->State != OutfitState::Valid) {
            PLIXLogger::LogWarning(DATA_FETCHING, "Failed downloading item");
            return result({}, Code::MissingItems);
        }
        // Must precede BuildFigure, as the decoding is meant to run while the rig is being built.
        DecodePrintsAhead(*loaded);
        const Ref<SceneObject> rig = BuildFigure(*loaded, rigTemplate, addCollisionVolumes);
        // No figure came of it, so the outfit's entities are unloaded before the handler hears of
        // the failure.
        if (!rig) CompoundEntityTracker::Instance().UnloadCompoundEntity(loaded, true);
        result(rig, rig ? Code::None : Code::InconsistentData);
    };
    outfit->ForgetUnloadedItems();
    RequestOperator::Instance().ScheduleSingle(outfit, Guarded(this, onDownloaded), 1);
}

// The host must already carry a ConnectionField. Every type other than Brickling gets a puppet.
Ref<Avatar> AvatarGenerator::SetupAvatarComponent(SceneObject& host, AvatarType figureType, bool addCollisionVolumes) {
    const Ref<Avatar> avatar = figureType == AvatarType::Brickling ? Ref<Avatar>(host.AddComponent<BricklingAvatar>())
                                                                   : Ref<Avatar>(host.AddComponent<PuppetAvatar>());
    avatar->CollisionVolumesEnabled = addCollisionVolumes;
    avatar->TorsoField = host.GetComponent<ConnectionField>();
    avatar->TorsoField->Info = ConnectivityDatabase::TorsoInfo();
    return avatar;
}

}  // namespace PLIX::ZadaviVIZ
