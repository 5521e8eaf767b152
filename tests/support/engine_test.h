#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/resources.h"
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

/// Puts process-wide settings back as they were, the last change first. Settings, singletons and stores outlive an
/// engine, so whatever a test leaves in them meets every later test of the same program.
class Restorer {
public:
    Restorer() = default;
    Restorer(const Restorer&) = delete;
    ~Restorer() { RestoreAll(); }

    /// Runs `restore` when the rest is put back.
    void Add(std::function<void()> restore) { _restores.push_back(std::move(restore)); }
    /// Puts back the value that `setting` has now.
    template <class T>
    void Keep(T& setting) {
        Add([&setting, saved = setting] { setting = saved; });
    }
    /// Keeps the value that `setting` has now, then gives it another.
    template <class T, class U>
    void Set(T& setting, U&& value) {
        Keep(setting);
        setting = std::forward<U>(value);
    }
    /// Puts back what is registered at this resource path, or that nothing is.
    template <class T>
    void KeepResource(const std::string& path) {
        Add([path, saved = Kiro::Resources::Detail::Registered(typeid(T), path)] {
            Kiro::Resources::Detail::Register(typeid(T), path, saved);
        });
    }
    void RestoreAll();

private:
    std::vector<std::function<void()>> _restores;
};

/// What one floor keeps for the whole process, named once in support/kept/ at namespace scope. Every EngineTest of a
/// program that links the floor has it kept before the engine starts, and put back after the engine has gone.
class KeptByFloor {
public:
    explicit KeptByFloor(std::function<void(Restorer&)> keep);
    static void KeepAll(Restorer& restorer);
};

/// A running engine with a fixed seed and an empty data folder. The test fails if the engine caught an exception or
/// logged an error that the test did not take. Settings that a test changes through `kept`, and whatever its floors
/// keep for the whole process, are as they were when the next test starts.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Steps until the condition holds. False after 30 seconds on the wall clock.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);
    /// Waits for the workers, then takes what they decoded and encoded, as the start of the next frame would.
    static void TakeWorkersResults();

    /// A T on a new root object.
    template <class T, class... Args>
    static Kiro::Ref<T> Spawn(Args&&... args) {
        return Kiro::SceneObject::Create("Test")->AddComponent<T>(std::forward<Args>(args)...);
    }

    /// The texts logged so far at exactly this level.
    std::vector<std::string> Logged(Kiro::LogLevel level) const;
    /// The engine's caught exceptions and errors since the last call.
    std::vector<std::string> TakeEngineErrors() { return std::exchange(_engineErrors, {}); }

    Restorer kept;
    TemporaryFolder dataFolder;
    std::optional<Kiro::Engine> engine;
    std::vector<Kiro::LogRecord> log;

private:
    std::vector<std::string> _engineErrors;
    Kiro::Subscription _logSubscription;
    Kiro::Subscription _consoleSubscription;
};

}  // namespace Testing
