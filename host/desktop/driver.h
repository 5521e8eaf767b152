#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/vector.h"
#include "host/desktop/host_app.h"

namespace Desktop {

/// A step that cannot be done. The text says what it waited for, or what is wrong with it.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The hands of a scripted user. Time moves by a sixtieth of a second a frame, as fast as the machine can, and input
/// takes the path of a real finger. Positions are pixels from the bottom left.
class Driver {
public:
    using Condition = std::function<bool()>;
    static constexpr float FrameTime = 1.0f / 60;

    HostApp& app;
    /// Seconds on the wall clock before a wait gives up.
    double patience = 60;
    /// Whether the host's own services may have been told to keep a request waiting. Until then, each frame waits for
    /// every request to them and every job of the workers to end, however long they take.
    bool mayStall = false;

    explicit Driver(HostApp& hostApp) : app(hostApp) {}

    /// These two do nothing once the builder has ended. A frame first lets what the last one started come to an end.
    void Frame();
    void Wait(float seconds);
    /// Throws StepFailure, which names `what`, when it gives up or the builder ends first.
    void WaitUntil(const std::string& what, const Condition& condition);
    void WaitUntilIdle();

    /// The touch is cancelled, and not lifted, when `mayLift` says no at its end.
    void Drag(Kiro::Vector2 from, Kiro::Vector2 to, float seconds, const Condition& mayLift = {});
    void Tap(Kiro::Vector2 position, const Condition& mayLift = {}) { Drag(position, position, 0, mayLift); }
    /// Waits until something of this name is on the screen and has come to rest.
    void Tap(const std::string& name);
    /// Two fingers about the middle of the screen, whose distance is multiplied by `factor`.
    void Pinch(float factor, float seconds);
    /// False when no key has this name.
    bool PressKey(std::string_view name);

private:
    void Settle();
};

}  // namespace Desktop
