#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/guarded.h"
#include "engine/io/files.h"
#include "engine/io/key_value_store.h"
#include "engine/logging/logging.h"

namespace Kiro {

struct EngineSettings {
    Folders folders;
    ScreenInfo screen;
    DeviceFacts device;
    std::string applicationVersion = "1.0.0";
    std::optional<std::uint64_t> seed;  ///< Without one, every run differs.
    Logging::Configuration logging = Logging::Configuration::DefaultRelease;
};

/// Runs the scene frame by frame, on the thread that made it. There is one at a time; when it goes, the scene goes.
class Engine {
public:
    explicit Engine(EngineSettings settings);
    Engine(const Engine&) = delete;
    ~Engine();

    /// Throws when no engine is running.
    static Engine& Instance();

    /// One frame that is `seconds` long.
    void Step(float seconds);

    /// Runs `action` at the start of the next frame. The one operation that any thread may call.
    static void Post(Action action);

    /// Asks the host to stop calling Step. OnQuit runs at the end of this frame.
    void Quit() { _quitRequested = true; }
    bool HasQuit() const { return _quit; }

    const EngineSettings& Settings() const { return _settings; }
    KeyValueStore& Store() { return _store; }

private:
    void RunFixedSteps();
    void FinishQuitting();

    EngineSettings _settings;
    KeyValueStore _store;
    float _unsimulatedSeconds = 0;
    bool _quitRequested = false;
    bool _quit = false;
};

}  // namespace Kiro
