#include "host/desktop/driver.h"

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "host/desktop/builder_probe.h"
#include "host/desktop/screen_search.h"

namespace Desktop {

using namespace Kiro;

namespace {

/// The host's own services answer well within this many seconds, unless they are told to stall.
constexpr double QuickAnswer = 0.25;
/// Within this many they answer however busy the machine is, and the workers end what they were given.
constexpr double SlowAnswer = 30;
/// One piece of work often starts the next a frame or two after it has ended.
constexpr int IdleFrames = 3;

int FramesIn(float seconds) { return int(std::lround(seconds / Driver::FrameTime)); }

}  // namespace

void Driver::Frame() {
    if (app.GetFaults()) Settle();
    app.RunFrame(FrameTime);
}

void Driver::Settle() {
    // Otherwise the machine's load would decide in which frame an answer or a worker's result arrives, and no two runs
    // would be alike. A request that is told to stall is given up on soon, and makes the run as uneven as a network.
    const double answers = mayStall ? QuickAnswer : SlowAnswer, end = Time::WallClock() + SlowAnswer;
    for (WebRequest::WaitForAll(answers); !Workers::IsIdle() && Time::WallClock() < end;) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        WebRequest::WaitForAll(answers);
    }
}

void Driver::Wait(float seconds) {
    for (int frames = FramesIn(seconds); frames > 0 && !app.HasEnded(); --frames) Frame();
}

void Driver::WaitUntil(const std::string& what, const Condition& condition) {
    for (const double deadline = Time::WallClock() + patience; !condition(); Frame()) {
        if (app.HasEnded()) throw StepFailure("the builder closed while waiting for " + what);
        if (Time::WallClock() > deadline) throw StepFailure("gave up waiting for " + what);
    }
}

void Driver::WaitUntilIdle() {
    int quiet = 0;
    WaitUntil("idle", [&] {
        quiet = IsIdle() ? quiet + 1 : 0;
        return quiet > IdleFrames || app.HasEnded();
    });
}

void Driver::Drag(Vector2 from, Vector2 to, float seconds, const Condition& mayLift) {
    Input::Queue(TouchEvent{TouchPhase::Began, from});
    Frame();
    const int frames = from == to ? FramesIn(seconds) : std::max(FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        if (from != to) Input::Queue(TouchEvent{TouchPhase::Moved, Lerp(from, to, float(frame) / float(frames))});
        Frame();
    }
    Input::Queue(TouchEvent{!mayLift || mayLift() ? TouchPhase::Ended : TouchPhase::Canceled, to});
    Frame();
}

void Driver::Tap(const std::string& name) {
    std::optional<Rect> place;
    int framesMoving = 0;
    WaitUntil(name + " to show", [&] {
        const auto target = FindOnScreen(name);
        if (target) ScrollIntoView(*target);
        const auto before = std::exchange(place, target ? PlaceOnScreen(*target) : std::nullopt);
        // A figure never comes to rest, and an AR panel does so a moment before it takes input.
        return place && !IsArBusy() && (place == before || ++framesMoving > FramesIn(1));
    });
    Tap(place->Center());
}

void Driver::Pinch(float factor, float seconds) {
    const Vector2 middle = Screen().Size() / 2.0f;
    const float widest = 0.35f * std::min(Screen().Size().x, Screen().Size().y),
                start = widest / std::max(factor, 1.0f);
    const auto touch = [&](TouchPhase phase, float t) {
        const Vector2 reach(start * Lerp(1.0f, factor, t), 0);
        Input::Queue(TouchEvent{phase, middle - reach, 0});
        Input::Queue(TouchEvent{phase, middle + reach, 1});
        Frame();
    };
    touch(TouchPhase::Began, 0);
    const int frames = std::max(FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) touch(TouchPhase::Moved, float(frame) / float(frames));
    touch(TouchPhase::Ended, 1);
}

bool Driver::PressKey(std::string_view name) {
    const std::optional<Key> key = KeyNamed(name);
    if (!key) return false;
    for (const bool down : {true, false}) {
        Input::Queue(KeyEvent{*key, down});
        Frame();
    }
    return true;
}

}  // namespace Desktop
