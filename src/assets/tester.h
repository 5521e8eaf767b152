#pragma once

#include "assets/entities/asset_args.h"
#include "engine/scene/scene_object.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

/// The base of a scene that runs the libraries without a host app. The first one outlives scenes; later ones destroy
/// their object.
class Tester : public Component {
public:
    Ref<SceneObject> loadingScreenGo;
    int FontSize = 50;
    PLIXLogger::LogCategory LogTarget = PLIXLogger::LogCategory::Debug;
    WebBackend Environment = WebBackend::NONE;
    LoadMethod ConfigLoadMethod = LoadMethod::NONE;
    LoadMethod ModelLoadMethod = LoadMethod::NONE;
    LoadMethod ResourcesLoadMethod = LoadMethod::NONE;
    bool IsSoundEnabled = true;
    bool IsMusicEnabled = true;
    int OverrideMemorySize = 0;
    std::string ChosenLocale;
    bool UseIntegrationHub = false;

    virtual void Setup(const Action& done);
    virtual void CleanUp() {}

    void SetActive(bool active) { SetEnabled(active); }
    static void SetAllOrientations(bool allowed);
    /// Answers a relayed request as the host would.
    static void OnFinishRESTRequest(const std::string& guid, const std::string& success, const std::string& result);

protected:
    void OnWake() override;

private:
    static inline Ref<Tester> _instance;
};

}  // namespace PLIX::ZoruvARO
