#pragma once

#include <unordered_map>

#include "assets/providers/asset_provider.h"
#include "engine/scene/scene_object.h"
#include "frame/application/plix_application.h"
#include "model/drafts/model_draft.h"

namespace PLIX::ZoruvARO {

struct ModelGeneratorConfiguration {
    LoadMethod BootstrapLoadMethod = LoadMethod::WEB;       ///< For the remote configuration.
    LoadMethod ModelResourcesLoadMethod = LoadMethod::WEB;  ///< For bundles.
    WebBackend Backend = WebBackend::LIVE;
    bool UseRevisions = true;
    std::optional<std::string> OfflineConfigPath;
};

struct BuiltModel {
    Ref<SceneObject> root;
    ModelErrorLoadCode code = ModelErrorLoadCode::None;
};

/// Turns loaded drafts into scene objects. As an application object it also sets up a provider and does the loading.
class ModelGenerator : public PLIXApplication {
public:
    using ResultCallback = std::function<void(bool)>;
    using ModelCallback = std::function<void(Ref<SceneObject>, ModelErrorLoadCode)>;
    using BrickObjects = std::unordered_map<std::shared_ptr<QORLib::Brick>, Ref<SceneObject>>;

    /// A root at the first brick's pose, with one scene brick for each brick that has a draft. It is the caller's.
    ///
    /// With InconsistentData the root holds what was built up to the fault; with Unknown there is none. Either way
    /// no material stays counted and the draft is not left in the tracker.
    static BuiltModel BuildModel(const std::shared_ptr<ModelDraft>& draft, bool buildCollisionVolumes,
                                 const std::string& name, bool registerInstance);

    /// The latest object built for each brick, for as long as it exists. DownloadAndBuildModel starts it afresh.
    static BrickObjects& SceneMap();

    std::string AppName() const override { return "ZoruvARO"; }
    std::shared_ptr<BaseAssetProvider> Provider() const {
        return std::dynamic_pointer_cast<BaseAssetProvider>(provider);
    }

    /// For bundles from the web, first fetches the configuration and the bundle manifest.
    void Initialize(const ModelGeneratorConfiguration& config, ResultCallback onResult);

    /// From the text when there is one, and otherwise from the address.
    std::shared_ptr<ModelDraft> MakeModel(LoadMethod method, const std::string& bldx, const std::string& url,
                                          const std::string& skuId, const std::string& vxId,
                                          bool interruptOnFail) const;
    std::shared_ptr<SubBuildDraft> MakeSubbuildModel(std::shared_ptr<QORLib::SubBuild> subBuild) const;

    /// The model is registered with the tracker. The code is None only when there is a whole model.
    void DownloadAndBuildModel(std::shared_ptr<ModelDraft> draft, ModelCallback onFinished, bool buildCollisionVolumes);

private:
    void LoadConfiguration(const std::string& offlinePath, const ResultCallback& onResult);
    void LoadManifest(const ResultCallback& onResult);
    void Fetch(const AssetPtr& asset, Action read, ResultCallback onResult);
};

namespace SceneUtils {
inline Ref<SceneObject> GetBricksOnScreen() { return SceneObject::Find("BI_Path"); }
}  // namespace SceneUtils

}  // namespace PLIX::ZoruvARO
