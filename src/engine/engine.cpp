#include "engine/engine.h"

#include <malloc.h>

#include <mutex>

#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/ar/ar.h"
#include "engine/audio/audio_source.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/device/desktop.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/net/web_request.h"
#include "engine/physics/cloth.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Kiro {

namespace {

Engine* instance = nullptr;

/// What a frame may spend on decoding pictures that have been loaded but not yet drawn.
constexpr double PictureDecodingSeconds = 0.004;
Subscription overlayDrawing;

std::mutex postedMutex;
std::vector<Action> posted;

std::vector<Action> TakePosted() {
    const std::scoped_lock lock(postedMutex);
    return std::exchange(posted, {});
}

/// Pictures, render targets and their GPU copies come and go in blocks of megabytes. Once glibc has seen such a block
/// freed, it raises its threshold and serves the next ones from its heap, which it seldom gives back, so the resident
/// size would creep up screen by screen. A fixed threshold keeps large blocks mapped: freeing one returns it.
/// glibc also gives each new thread an arena of its own, up to eight for each core, and each holds 64 MB of address
/// space whether it is used or not: with the rasteriser's, the workers' and the services' threads that is some 4 GB.
/// Where the address space is limited, that alone would leave too little for the graphics device to start, and its
/// driver does not fail cleanly then. A few arenas serve these threads as well.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace

ScreenInfo& Screen() {
    static ScreenInfo screen;
    return screen;
}

DeviceFacts& Device() {
    static DeviceFacts device;
    return device;
}

const Folders& Paths() { return Engine::Instance().Settings().folders; }

KeyValueStore& KeyValueStore::Instance() { return Engine::Instance().Store(); }

Engine::Engine(EngineSettings settings)
    : _settings(std::move(settings)), _store(_settings.folders.persistentData / "preferences.json") {
    if (instance) throw std::logic_error("An engine is running already");
    instance = this;
    Console::ForgetAbandoned();
    KeepLargeBlocksMapped();
    Screen() = _settings.screen;
    Device() = _settings.device;
    Platform() = MakeDesktopServices(_settings.folders.persistentData);
    // What an earlier run left half-written, in its caches or beside its preferences, would otherwise stay for good.
    Files::RemoveUnfinished(_settings.folders.persistentData);
    overlayDrawing = Graphics::DrawingOverlays().Add(Canvas::DrawOverlays);
    Time::Reset();
    if (_settings.seed) Random::Seed(*_settings.seed);
    Logging::Configure(_settings.logging);
}

Engine::~Engine() {
    FinishQuitting();
    World::Instance().DestroyEverything();
    RoutineScheduler::ResumeDue();  // All have stopped; this only drops their records.
    Scenes::Reset();
    TakePosted();
    WebRequest::Shutdown();
    BundleCache::Reset();
    Resources::UnloadAll();
    Graphics::DrawingOverlays().Remove(overlayDrawing);
    Graphics::Reset();
    Audio::Reset();
    EventSystem::Reset();
    Input::Reset();
    Platform() = {};
    Shielded("saving the preferences", [&] { _store.Save(); });
    instance = nullptr;
}

Engine& Engine::Instance() {
    if (!instance) throw std::logic_error("No engine is running");
    return *instance;
}

void Engine::Post(Action action) {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(action));
}

void Engine::Step(float seconds) {
    if (_quit) return;
    World& world = World::Instance();
    Time::Advance(seconds);

    // What has come in from outside.
    Scenes::FinishPendingLoads();
    WebRequest::Pump();
    for (const Action& action : TakePosted()) Shielded("a posted action", action);
    Input::BeginFrame();
    ArOrigin::UpdateAll(Time::Delta());
    Shielded("the event system", EventSystem::Dispatch);

    // The application's turn.
    world.RunStarts();
    RunFixedSteps();
    world.RunFrame();
    RoutineScheduler::ResumeDue();
    Texture::DecodeWaiting(PictureDecodingSeconds);

    // Motion, and whatever follows it.
    ActiveSet<Animator>::ForEach([](Animator& animator) { animator.Advance(Time::Delta()); });
    ActiveSet<Constraint>::ForEach([](Constraint& constraint) { constraint.Apply(); });
    ActiveSet<ParticleSystem>::ForEach(
        [](ParticleSystem& particles) { Shielded("particles", [&] { particles.Advance(Time::Delta()); }); });
    ActiveSet<AudioSource>::ForEach([](AudioSource& source) { source.Advance(Time::Delta()); });
    world.RunLateFrame();
    world.DestroyPending();

    // The picture, unless the run has been abandoned: a device that ran out of memory fails in ways of its own when
    // it is used again.
    Canvas::UpdateAll();
    if (!Console::Abandoned()) Graphics::DrawFrame();

    // The end of the frame.
    RoutineScheduler::ResumeAtEndOfFrame();
    world.DestroyPending();
    if (_quitRequested || Console::Abandoned()) FinishQuitting();
    world.FreeDestroyed();
    Shielded("saving the preferences", [&] { _store.Save(); });
}

void Engine::RunFixedSteps() {
    _unsimulatedSeconds += Time::Delta();
    while (_unsimulatedSeconds >= Time::FixedStep) {
        _unsimulatedSeconds -= Time::FixedStep;
        // Cloth goes first, so that a surface that is copied from it in OnPhysicsStep is never a step behind.
        ActiveSet<Cloth>::ForEach([](Cloth& cloth) { cloth.Simulate(Time::FixedStep); });
        World::Instance().RunPhysicsStep();
    }
}

void Engine::FinishQuitting() {
    if (!std::exchange(_quit, true)) World::Instance().RunQuit();
}

}  // namespace Kiro
