#pragma once

#include "engine/core/event.h"
#include "model/model_generator.h"

namespace PLIX::ZoruvARO {

/// The model library's front door: give it an address or a document, and it calls back with the built model.
/// It lives across scenes until it is torn down.
class ModelGeneratorService : public Component {
public:
    enum class ServiceState { Awake, InitSuccess, InitFail };

    /// A sub-build wins over a text, and a text over an address.
    struct ModelOrder {
        std::string Url;
        LoadMethod Method = LoadMethod::NONE;
        ModelGenerator::ModelCallback FinishedModelCallback;  ///< Gets a root only with the code None.
        std::function<void(const std::shared_ptr<ModelDraft>&)> FinishedDraftCallback;  ///< Called at once.
        std::string SkuId;
        std::string VxId;
        bool InterruptModelOnFail = true;
        bool BuildCollisionVolumes = false;
        std::string Bldx;
        std::shared_ptr<QORLib::SubBuild> SubBuild;
    };

    static constexpr const char* TemplatePath = "ZoruvARO/PLIXModelGenerator";

    Ref<ZoruvARO::ModelGenerator> ModelGenerator;

    /// Orders are taken once `initSuccess` has been called with true.
    static Ref<ModelGeneratorService> CreateInstance(ModelGeneratorConfiguration config,
                                                     std::function<void(bool)> initSuccess);

    void PlaceModelOrder(const ModelOrder& order);
    /// Stops every download, not only its own.
    void CancelModelOrders();
    void TearDown() { Destroy(Owner()); }

private:
    void OnWake() override;
    void OnBaseInit(bool success) { _state = success ? ServiceState::InitSuccess : ServiceState::InitFail; }

    static inline ServiceState _state = ServiceState::Awake;  ///< Of the last initialisation, by whichever service.
    Event<bool> _onBaseInitialized;
};

}  // namespace PLIX::ZoruvARO
