/*
 * Sets up the service object from a template and turns orders into drafts and builds.
 * CreateInstance comes first, and until initialisation has succeeded PlaceModelOrder only logs a
 * warning. The state that decides this is static, so services share it.
 */
#include "model/model_generator_service.h"

#include "assets/entities/request_operator.h"
#include "engine/scene/template.h"
#include "frame/logger.h"
#include "model/compound_entity_tracker.h"

namespace PLIX::ZoruvARO {
namespace {

Ref<SceneObject> BuildTemplate() {
    const Ref<SceneObject> object = SceneObject::Create("PLIXModelGenerator");
    // Added before the service, whose OnWake looks for it on the same object.
    object->AddComponent<ModelGenerator>();
    object->AddComponent<ModelGeneratorService>();
    return object;
}

}  // namespace

Ref<ModelGeneratorService> ModelGeneratorService::CreateInstance(ModelGeneratorConfiguration config,
                                                                 std::function<void(bool)> initSuccess) {
    // Fills in only an absent path; one that the caller has set is kept, even if it is empty.
    if (!config.OfflineConfigPath) config.OfflineConfigPath = "Base_ExampleConfig";
    if (!Template::Load(TemplatePath)) Template::Register(TemplatePath, BuildTemplate);

    const auto service = Instantiate(Template::Load(TemplatePath))->GetComponent<ModelGeneratorService>();
    // Added before Initialize, which can report its result before it returns. The next statement
    // already uses the ModelGenerator field that OnWake sets, so waking has to happen within
    // Instantiate.
    service->_onBaseInitialized.Add(std::move(initSuccess));
    service->ModelGenerator->Initialize(config, [service](bool success) {
        // The answer may come after the service has been torn down.
        if (service) service->_onBaseInitialized(success);
    });
    return service;
}

void ModelGeneratorService::OnWake() {
    Owner().KeepAcrossScenes();
    ModelGenerator = Owner().GetComponent<ZoruvARO::ModelGenerator>();
    _onBaseInitialized.Add(this, &ModelGeneratorService::OnBaseInit);
}

void ModelGeneratorService::PlaceModelOrder(const ModelOrder& order) {
    // A refused order calls neither of its callbacks.
    if (_state != ServiceState::InitSuccess) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::ModelGeneratorService, "ModelGenerator not initialized!");
        return;
    }
    const std::shared_ptr<ModelDraft> draft =
        order.SubBuild ? ModelGenerator->MakeSubbuildModel(order.SubBuild)
                       : ModelGenerator->MakeModel(order.Method, order.Bldx, order.Url, order.SkuId, order.VxId,
                                                   order.InterruptModelOnFail);

    const auto deliver = [onFinished = order.FinishedModelCallback](Ref<SceneObject> root, ModelErrorLoadCode code) {
        // A build with InconsistentData still brings a partial root. The exchange hands it over
        // for destruction and leaves root empty, so the receiver never sees an object that is
        // about to go.
        if (code != ModelErrorLoadCode::None) SceneObjectExtensions::PLIXDestroy(std::exchange(root, {}), true, true);
        if (onFinished) onFinished(root, code);
    };
    ModelGenerator->DownloadAndBuildModel(draft, deliver, order.BuildCollisionVolumes);
    if (order.FinishedDraftCallback) order.FinishedDraftCallback(draft);
}

void ModelGeneratorService::CancelModelOrders() { RequestOperator::Instance().StopDownloads(); }

}  // namespace PLIX::ZoruvARO
