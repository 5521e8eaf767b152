#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Kiro {

namespace Detail {
struct RunningRoutine;
}

/// A started routine. It can be kept past the routine's end, and awaited by another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RunningRoutine> running) : _running(std::move(running)) {}

    bool IsRunning() const;
    /// Abandons the routine where it waits. One that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<Detail::RunningRoutine> _running;
};

/// What a routine can await, besides another Routine and a RoutineHandle. Each waits at least to the next frame,
/// except EndOfFrame, and an Until whose condition already holds.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float duration = 0;
};
struct Until {
    std::function<bool()> condition;
};

/// Work that spans frames, written as a coroutine. Nothing runs until Component::Start takes it or another routine
/// awaits it. Take arguments by value, and never make one of a lambda that captures: both would dangle.
///
/// An awaited routine begins at once, and its caller goes on in the step in which it ends, or gets its exception.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    struct promise_type {
        struct Pause {
            bool skip = false;

            bool await_ready() const noexcept { return skip; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct Call {
            Frame callee;

            bool await_ready() const noexcept { return !callee; }
            void await_suspend(Frame caller) const noexcept;
            void await_resume() const;
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        Pause await_transform(NextFrame) const;
        Pause await_transform(EndOfFrame) const;
        Pause await_transform(Seconds wait) const;
        Pause await_transform(Until wait) const;
        Pause await_transform(RoutineHandle other) const;
        Call await_transform(Routine&& callee) const { return {callee._frame}; }

        Detail::RunningRoutine* running = nullptr;
        Frame caller;
        std::exception_ptr failure;
    };

private:
    friend struct Detail::RunningRoutine;
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

}  // namespace Kiro
