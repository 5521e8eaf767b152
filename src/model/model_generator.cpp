/*
 * Builds scene objects from loaded drafts and runs the requests that must finish first. Initialize
 * creates the provider that assets and drafts are made with, so it has to run before the methods
 * that ask for either. For resources from the web it then chains the configuration and the
 * manifest, each request starting in the callback of the one before. DownloadAndBuildModel
 * schedules a draft and passes it to BuildModel once it is complete. All builds share one static
 * map from brick to object.
 */
#include "model/model_generator.h"

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "assets/storage/bundle_manifest.h"
#include "assets/types/text_assets.h"
#include "frame/application/configuration.h"
#include "model/compound_entity_tracker.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZoruvARO {
namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::ModelGenerator;
constexpr int Tier = 1;

/// Stops at the first faulty brick. Every object is under the root from the moment it is made.
bool AddBricks(Transform& root, const ModelDraft& draft, bool buildCollisionVolumes) {
    ModelGenerator::BrickObjects& sceneMap = ModelGenerator::SceneMap();
    for (const auto& [brick, brickDraft] : draft.BricksMap) {
        // A missing draft does not fail the build. The skipped brick leaves no child, so index
        // counts only the objects made: if the first brick has no draft, the next one gets index 0
        // and gives the root its pose.
        if (!brickDraft) {
            PLIXLogger::LogWarning(Category, "Could not locate brick draft '{0}' for brick ID ->", brick->Design.Id);
            continue;
        }
        const int index = root.ChildCount();
        const Ref<SceneObject> object = SceneObject::Create(fmt::format("{}-{}", brick->Design.Id, index), root);
        // Entered before Setup, so a brick whose setup fails is in the map too. Assigning replaces
        // the object of an earlier build of the same brick.
        sceneMap[brick] = object;
        if (!object->AddComponent<SceneBrick>()->Setup(brickDraft, brick, true, false, buildCollisionVolumes)) {
            return false;
        }
        // The pose must be read before the root moves, since the object hangs under the root. With
        // the first brick at (3, 0, 0), the root goes to (3, 0, 0) and the brick, reset to the
        // default local pose, sits exactly on it.
        if (index == 0) {
            TransformData::FromTransform(object->GetTransform()).ApplyToTransform(root);
            TransformData{}.ApplyToTransformLocal(object->GetTransform());
        }
    }
    return true;
}

}  // namespace

BuiltModel ModelGenerator::BuildModel(const std::shared_ptr<ModelDraft>& draft, bool buildCollisionVolumes,
                                      const std::string& name, bool registerInstance) {
    const Ref<SceneObject> root = SceneObject::Create(name);
    // Stands for the case where AddBricks returns false without throwing. Only the catch block
    // changes it, and the clean-up below tells the two failures apart by it.
    ModelErrorLoadCode code = ModelErrorLoadCode::InconsistentData;
    try {
        // Thrown inside the try, so a null draft leaves by the same way as any other exception: a
        // warning, the clean-up and the code Unknown.
        if (!draft) throw ArgumentError("There is no draft to build '" + name + "' from");
        if (AddBricks(root->GetTransform(), *draft, buildCollisionVolumes)) {
            // Comes after AddBricks has succeeded, so a half-built root is not registered.
            if (registerInstance) CompoundEntityTracker::Instance().Register(draft, root, true, false);
            return {root};
        }
    } catch (const std::exception& error) {
        PLIXLogger::LogWarning(Category, "Exception caught in Base -> {0}", error.what());
        code = ModelErrorLoadCode::Unknown;
    }

    // The materials are released while the parts can still be found under the root, inactive ones
    // included. Pruning comes after that, when the cache no longer has these parts as users.
    for (const auto& part : root->GetComponentsInChildren<ScenePart>(Search::IncludeInactive)) part->ReleaseMaterials();
    AssetCache::PruneMaterialsCache();
    // The partial root is handed over here, and whoever called must destroy it, as
    // ModelGeneratorService does. Only the Unknown case destroys it on the spot.
    if (code == ModelErrorLoadCode::InconsistentData) return {root, code};
    DestroyNow(root);
    return {nullptr, code};
}

ModelGenerator::BrickObjects& ModelGenerator::SceneMap() {
    static BrickObjects map;
    // An entry whose object has been destroyed tests false and is dropped on each call, so do not
    // keep an iterator across another call. The keys share ownership: a brick lives at least until
    // its entry is purged here or the map is cleared.
    std::erase_if(map, [](const auto& entry) { return !entry.second; });
    return map;
}

void ModelGenerator::Initialize(const ModelGeneratorConfiguration& config, ResultCallback onResult) {
    // With CONTENT there is no manifest object. LoadManifest still fetches the asset then, but
    // reads nothing from it.
    const auto manifest = config.Backend == WebBackend::CONTENT ? nullptr : std::make_shared<BundleManifest>();
    provider = std::make_shared<ModelGeneratorAssetProvider>(config.BootstrapLoadMethod,
                                                             config.ModelResourcesLoadMethod, config.Backend, manifest,
                                                             std::make_shared<BaseEndpoints>(), config.UseRevisions);
    BrickGeometryAsset::OffsetDecorationSurfaces = false;
    BrickGeometryAsset::ScaleDownBricks = false;

    // No request is needed here, so onResult is called before Initialize returns. It must hold a
    // function, as it is called unchecked.
    if (config.ModelResourcesLoadMethod != LoadMethod::WEB) return onResult(true);
    LoadConfiguration(config.OfflineConfigPath.value_or(""), onResult);
}

void ModelGenerator::LoadConfiguration(const std::string& offlinePath, const ResultCallback& onResult) {
    const auto asset = Provider()->ConfigurationAsset("", offlinePath);
    const auto read = [this, asset] {
        const auto container = ConfigurationContainer::FromJson(asset->JsonText.value_or(""));
        for (const auto& [name, url] : container.configuration.endpoints) provider->Endpoints->AddEndpoint(name, url);
    };
    // The manifest is requested only after read has added the endpoints to the provider. A failure
    // ends the chain with false.
    Fetch(asset, read, [this, onResult](bool loaded) { loaded ? LoadManifest(onResult) : onResult(false); });
}

void ModelGenerator::LoadManifest(const ResultCallback& onResult) {
    const auto asset = Provider()->BundleManifestAsset("");
    const auto read = [this, asset] {
        if (provider->Manifest) provider->Manifest->LoadFromAsset(*asset);
    };
    Fetch(asset, read, onResult);
}

/// Reports whether the asset arrived and could be read. Nothing is called once the generator is gone.
void ModelGenerator::Fetch(const AssetPtr& asset, Action read, ResultCallback onResult) {
    if (!asset) return onResult(false);
    // An exception from read turns a completed request into a failed one. onResult is called
    // outside the try, so an exception from a later stage is not taken for an unreadable answer.
    const auto onFinished = [read = std::move(read), onResult = std::move(onResult)](EntityStatus status,
                                                                                     const EntityPtr&) {
        bool loaded = status == EntityStatus::Complete;
        try {
            if (loaded) read();
        } catch (const std::exception& error) {
            PLIXLogger::LogWarning(Category, "Cannot read the service's answer -> {0}", error.what());
            loaded = false;
        }
        onResult(loaded);
    };
    // The callbacks handed to Fetch may hold a plain this, which is why the call is tied to the
    // generator's lifetime.
    RequestOperator::Instance().ScheduleSingle(asset, Guarded(this, onFinished), Tier);
}

std::shared_ptr<ModelDraft> ModelGenerator::MakeModel(LoadMethod method, const std::string& bldx,
                                                      const std::string& url, const std::string& skuId,
                                                      const std::string& vxId, bool interruptOnFail) const {
    // With a text, the method, the address, both ids and interruptOnFail are ignored.
    if (!bldx.empty()) return std::make_shared<ModelDraft>(provider, bldx, true);
    return std::make_shared<ModelDraft>(provider, method, url, skuId, vxId, interruptOnFail);
}

std::shared_ptr<SubBuildDraft> ModelGenerator::MakeSubbuildModel(std::shared_ptr<QORLib::SubBuild> subBuild) const {
    return std::make_shared<SubBuildDraft>(provider, std::move(subBuild));
}

void ModelGenerator::DownloadAndBuildModel(std::shared_ptr<ModelDraft> draft, ModelCallback onFinished,
                                           bool buildCollisionVolumes) {
    // Cleared when the order is placed, not when its build starts. Two overlapping orders
    // therefore both leave their bricks in the map.
    SceneMap().clear();
    // Captures no this, and BuildModel is static, so unlike the callbacks in Fetch it does not
    // need the generator to be alive.
    const auto build = [onFinished = std::move(onFinished), buildCollisionVolumes](EntityStatus status,
                                                                                   const EntityPtr& entity) {
        const auto loaded = std::static_pointer_cast<ModelDraft>(entity);
        if (status == EntityStatus::Complete) {
            const auto [root, code] = BuildModel(loaded, buildCollisionVolumes, "Model", true);
            return onFinished(root, code);
        }
        loaded->CacheFailedAssets();
        // A draft can fail without having set a code. Passing None on would report an empty root
        // as a whole model.
        onFinished({}, loaded->ErrorCode == ModelErrorLoadCode::None ? ModelErrorLoadCode::Unknown : loaded->ErrorCode);
    };
    RequestOperator::Instance().ScheduleSingle(std::move(draft), build, Tier);
}

}  // namespace PLIX::ZoruvARO
