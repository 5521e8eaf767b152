#pragma once

#include <memory>
#include <string>

#include "assets/entities/rest_helper.h"
#include "builder/host/ab_manager.h"
#include "engine/math/color.h"

namespace Kiro {
class Camera;
}

namespace PLIX::AB {

class Main;

/// The calls to the host and the messages from it that every embedded application has. One for the process.
class CommonInterface final : public Component {
public:
    static constexpr const char* JAVA_CLASS = "com.plix.kiro.KiroBridge";

    static Ref<CommonInterface> Instance() { return _instance; }
    /// Calls a static method of the host's bridge class.
    static void CallHost(const std::string& method, const std::vector<std::string>& arguments = {});

    void SetLogLevel(const std::string& level) const;
    /// Takes "guid|status|body".
    void FinishRESTRequest(const std::string& answer) const { RESTHelper::CompleteRESTRequest(answer); }
    void KiroEngineReady() const;

private:
    void OnWake() override;
    void OnKiroEngineReady() const;

    static inline Ref<CommonInterface> _instance;
};

/// Receives the host's message that starts the builder.
class ZavureZezorodInterface final : public Component {
public:
    static inline Ref<AB::Main> Main;

    void InitZavureZezorod(const std::string& startString) const;
};

/// The bootstrap of the entry scene, which outlives that scene. It tells the host that the engine is ready, starts the
/// builder with the host's answer, and passes on whatever the builder has to say.
class Main final : public Component, public IRESTRequestListener {
public:
    Ref<ZavureZezorodInterface> AbInterface;
    Ref<SceneObject> ABLoadingScreenGO;
    Ref<RawImage> LoadingScreenAvatarImage;
    Ref<Camera> DummyCamera;
    Color PLIXNuvoBackgound = Color::FromHex(0x231F20);

    /// A start string that cannot be read ends the builder.
    void InitAB(const std::string& startString);

    void SendRESTRequest(const std::string& guid, const std::string& url, const std::string& requestType,
                         const std::string& postData) override;
    void OnTrackNavigation(const std::string& state) const;
    void OnTrackCustom(const std::string& action, const std::string& value) const;

private:
    void OnWake() override;
    void OnStart() override { Start(Announce()); }

    Routine Announce();
    Routine GetLoadingImage(ABArgs args);
    void InitABEvents();
    /// Only the first call reaches the host.
    void OnABExit();

    static inline Ref<Main> _instance;
    bool _appIsQuitting = false;
    std::unique_ptr<ABManager> _abManager;
};

}  // namespace PLIX::AB
