/*
 * Runs the application inside a host: it starts the engine from the host's settings, loads the
 * first scene and then carries frames, messages and input across. The constructor sets up whatever
 * the first scene may ask for before loading it. After that the host calls RunFrame repeatedly,
 * while messages are posted to the engine and touches and keys are queued as input. Failures at
 * the start and in a frame reach the host as exceptions, and a false from RunFrame means that the
 * engine has quit.
 */
#include "avatar_builder/avatar_builder.h"

#include <unistd.h>

#include "assets/providers/base_endpoints.h"
#include "builder/host/main_component.h"
#include "builder/scene_names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/console.h"
#include "engine/device/desktop.h"
#include "engine/device/window.h"
#include "engine/engine.h"
#include "engine/graphics/context.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "frame/logger.h"
#include "frame/rendering/device_tier.h"
#include "scenes/registry.h"

namespace AvatarBuilder {

using namespace Kiro;
using namespace PLIX::AB;

namespace {

// Checks the folders before an engine is made from the result, so a wrong path fails early with a
// message that names it.
EngineSettings EngineSettingsFor(const Settings& settings) {
    EngineSettings engine{.folders = Folders::BesideProgram(settings.dataFolder),
                          .screen = {.width = settings.width, .height = settings.height},
                          .device = {.connectivityProbeUrl = settings.connectivityProbeUrl},
                          .seed = settings.seed};
    // A content folder replaces the layout beside the program: "/app" gives "/app/resources" and
    // "/app/resources/StreamingAssets". The data folder comes from the settings either way.
    if (const auto& content = settings.contentFolder; !content.empty()) {
        engine.folders = {content, content / "resources", content / "resources" / "StreamingAssets",
                          settings.dataFolder};
    }

    // With an error code the check returns false instead of throwing, so an unreadable folder ends
    // in the same message as a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(engine.folders.resources, error)) {
        throw std::runtime_error("there are no resources in " + engine.folders.applicationData.string());
    }
    // An existing folder is no error here, but it may be read-only, hence the separate test for
    // write access.
    std::filesystem::create_directories(settings.dataFolder, error);
    if (error || access(settings.dataFolder.c_str(), W_OK) != 0) {
        throw std::runtime_error("cannot write to the data folder " + settings.dataFolder.string());
    }
    return engine;
}

// Both receivers are components of the same bridge object, so the second is found through the
// first one's owner. Initialisation and REST results are meant for a bridge that already exists.
void Deliver(Message message, const std::string& argument) {
    const Ref<CommonInterface> receiver = CommonInterface::Instance();
    switch (message) {
        case Message::InitZavureZezorod:
            return receiver->Owner().GetComponent<ZavureZezorodInterface>()->InitZavureZezorod(argument);
        case Message::SetLogLevel:
            // The developers' menu comes before there is anyone to receive it.
            return receiver ? receiver->SetLogLevel(argument) : PLIX::PLIXLogger::SetLogLevel(argument);
        case Message::FinishRESTRequest: return receiver->FinishRESTRequest(argument);
    }
}

}  // namespace

// The enumerator's value is the index, so the table has to follow the enumerators' order and grow
// with them.
std::string_view NameOf(Message message) {
    constexpr std::string_view Names[] = {"InitZavureZezorod", "SetLogLevel", "FinishRESTRequest"};
    return Names[int(message)];
}

// Members are destroyed in reverse order, so the window goes before the engine. It stays empty
// when the host gives no title.
struct Builder::Running {
    Engine engine;
    std::optional<Window> window;
};

Builder::Builder(const Settings& settings, Bridge bridge) : _running(new Running{Engine(EngineSettingsFor(settings))}) {
    if (!settings.windowTitle.empty()) _running->window.emplace(settings.windowTitle);
    if (Graphics::Facts().shaderLevel == 0) throw GraphicsUnavailable("OpenGL ES 3 is not available");
    if (settings.openAudioDevice) Audio::OpenDevice();

    Platform().bridge = std::make_shared<CallbackBridge>(std::move(bridge));
    DeviceTier::ForceLowTier = settings.forceLowTier;
    BaseEndpoints::configurationLinks = {settings.liveConfigurationLink, settings.qaConfigurationLink,
                                         settings.devConfigurationLink};
    RegisterScenes();
    Scenes::Load(settings.developerLauncher ? LauncherScene : SceneNames::SCENE_ENTRY_AB);
}

Builder::~Builder() = default;

// Closing the window asks the engine to quit, yet the frame is still stepped before the result is
// returned.
bool Builder::RunFrame(float seconds) {
    Engine& engine = _running->engine;
    if (_running->window && !_running->window->PumpEvents()) engine.Quit();
    try {
        engine.Step(seconds);
    } catch (const std::bad_alloc&) {  // Where the engine does not shield application code.
        Console::Abandon("out of memory");
    }
    // Tested after the step, so a reason recorded anywhere during the frame, or just above, still
    // ends this call with an exception.
    if (const auto& reason = Console::Abandoned()) throw std::runtime_error("the builder cannot go on: " + *reason);
    return !engine.HasQuit();
}

// The closure owns its copy of the argument, since it runs after this call has returned.
void Builder::Send(Message message, std::string argument) {
    Engine::Post([message, argument = std::move(argument)] { Deliver(message, argument); });
}

void Builder::Touch(TouchPhase phase, float x, float y, int finger) {
    using enum Kiro::TouchPhase;
    // Indexed by the host's phase, so both enumerations have to list the phases in this order.
    constexpr Kiro::TouchPhase Phases[] = {Began, Moved, Ended, Canceled};
    // The host counts y from the top and the engine from the bottom: on a screen 800 high, 100
    // becomes 700.
    Input::Queue(TouchEvent{Phases[int(phase)], {x, float(Screen().height) - y}, finger});
}

// Queues the press and its release together, so the key is never left held down.
void Builder::PressBackKey() {
    for (const bool down : {true, false}) Input::Queue(KeyEvent{Key::Escape, down});
}

}  // namespace AvatarBuilder
