/*
 * Gives a test a fresh engine in a temporary folder and puts global state back afterwards.
 * Construction saves that state, starts listening to the logs and then creates the engine;
 * destruction ends the engine before it restores the state.
 */
#include "support/engine_test.h"

#include <unistd.h>

#include <thread>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/workers.h"
#include "engine/graphics/texture.h"

namespace Testing {

using namespace Kiro;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "avatar-test-XXXXXX";
    // Replaces the X's in place, so the pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code the removal reports failure without a filesystem exception, which must
    // not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void Restorer::RestoreAll() {
    while (!_restores.empty()) {
        // The newest goes first, and each is taken off the list before it runs, so a restore may
        // safely add another.
        const auto restore = std::move(_restores.back());
        _restores.pop_back();
        restore();
    }
}

namespace {
std::vector<std::function<void(Restorer&)>>& FloorLists() {
    // Created on first use, so static KeptByFloor objects can register whatever the order of
    // initialization.
    static std::vector<std::function<void(Restorer&)>> lists;
    return lists;
}
}  // namespace

KeptByFloor::KeptByFloor(std::function<void(Restorer&)> keep) { FloorLists().push_back(std::move(keep)); }

void KeptByFloor::KeepAll(Restorer& restorer) {
    for (const auto& keep : FloorLists()) keep(restorer);
}

EngineTest::EngineTest() {
    KeptByFloor::KeepAll(kept);
    _logSubscription = Logging::Written().Add([this](const LogRecord& record) { log.push_back(record); });
    _consoleSubscription = Console::MessageLogged().Add([this](const auto& text, const auto&, LogType type) {
        if (type != LogType::Warning && type != LogType::Log) _engineErrors.push_back(text);
    });
    engine.emplace(EngineSettings{.folders = Folders::BesideProgram(dataFolder.Path()), .seed = 1});
}

EngineTest::~EngineTest() {
    // The listeners are still attached here, so errors during shutdown count as well.
    engine.reset();
    kept.RestoreAll();
    EXPECT_THAT(_engineErrors, ::testing::IsEmpty());
    Logging::Written().Remove(_logSubscription);
    Console::MessageLogged().Remove(_consoleSubscription);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(FrameTime);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition) {
    const double deadline = Time::WallClock() + 30;
    while (!condition()) {
        // The condition is tested before the time, so one that already holds needs no frame.
        if (Time::WallClock() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void EngineTest::TakeWorkersResults() {
    const double deadline = Time::WallClock() + 30;
    while (!Workers::IsIdle() && Time::WallClock() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Runs even if the workers were still busy after 30 seconds.
    Texture::DecodeWaiting(0);
}

std::vector<std::string> EngineTest::Logged(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogRecord& record : log) {
        if (record.level == level) texts.push_back(record.text);
    }
    return texts;
}

}  // namespace Testing
