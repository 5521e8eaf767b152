#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/logging/logging.h"
#include "engine/scene/scene_object.h"

namespace Testing {

/// A new empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A running engine with a fixed seed and an empty data folder. The test fails if the engine caught an exception or
/// logged an error that the test did not take.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Steps until the condition holds. False after 30 seconds on the wall clock.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);

    /// A T on a new root object.
    template <class T, class... Args>
    static Kiro::Ref<T> Spawn(Args&&... args) {
        return Kiro::SceneObject::Create("Test")->AddComponent<T>(std::forward<Args>(args)...);
    }

    /// The texts logged so far at exactly this level.
    std::vector<std::string> Logged(Kiro::LogLevel level) const;
    /// The engine's caught exceptions and errors since the last call.
    std::vector<std::string> TakeEngineErrors() { return std::exchange(_engineErrors, {}); }

    TemporaryFolder dataFolder;
    std::optional<Kiro::Engine> engine;
    std::vector<Kiro::LogRecord> log;

private:
    std::vector<std::string> _engineErrors;
    Kiro::Subscription _logSubscription;
    Kiro::Subscription _consoleSubscription;
};

}  // namespace Testing
