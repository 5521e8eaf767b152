/*
 * Drives chains of coroutine frames across engine frames. A frame that awaits something either
 * records what the chain waits for or makes the awaited frame the innermost one, then suspends
 * back into Resume, which decides whether to go on. Later passes resume what is due and drop the
 * ended chains once the visiting is over. The list owns the chains, while handles hold weak
 * pointers and so keep nothing alive.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/routine_scheduler.h"

namespace Kiro {

namespace Detail {

/// A started routine: a chain of coroutine frames, each awaiting the next, of which the innermost waits on the engine.
struct RunningRoutine {
    explicit RunningRoutine(Routine routine) : root(std::move(routine)), innermost(root._frame), ended(!innermost) {
        if (innermost) innermost.promise().running = this;
    }

    void WaitFor(bool frameEnd, std::function<bool()> until = {}) {
        waitsForEndOfFrame = frameEnd;
        waitingSince = Time::FrameCount();
        condition = std::move(until);
    }

    /// Runs until the chain waits or ends. Calls and returns go through this loop, so they never deepen the stack.
    void Resume() {
        executing = true;
        while (!ended) {
            const Routine::Frame frame = innermost;
            frame.resume();
            if (!frame.done()) {
                // A suspended frame either waits on the engine or has called another. If A awaits
                // B, innermost is now B and the loop goes straight on with it; if innermost is
                // still the frame just resumed, the step is over.
                if (innermost == frame) break;
            } else if (frame.promise().caller && !ended) {
                innermost = frame.promise().caller;
            } else {
                ended = true;
                if (const auto failure = frame.promise().failure) {
                    Shielded("a routine", [&] { std::rethrow_exception(failure); });
                }
            }
        }
        executing = false;
        if (ended) Stop();
    }

    void ResumeIfDue() {
        // A wait begun in this frame is not due in it, so even zero Seconds lasts to the next
        // frame.
        if (ended || waitsForEndOfFrame || waitingSince == Time::FrameCount()) return;
        try {
            if (condition && !condition()) return;
        } catch (...) {
            Console::ReportException("a routine's condition");
            return Stop();
        }
        Resume();
    }

    /// A frame cannot be destroyed while it runs; Resume comes back here when it has paused.
    void Stop() {
        ended = true;
        if (executing) return;
        condition = nullptr;
        // Destroying the outermost frame also destroys the Routine temporaries it holds, and with
        // them the frames it awaits.
        root = {};
    }

    // Stays ahead of innermost and ended, which are initialised from it in that order. An empty
    // Routine starts out ended.
    Routine root;
    Routine::Frame innermost;
    std::function<bool()> condition;
    std::int64_t waitingSince = 0;
    bool waitsForEndOfFrame = false;
    bool executing = false;
    bool ended;
};

}  // namespace Detail

namespace {

std::vector<std::shared_ptr<Detail::RunningRoutine>> routines;

/// Visits the routines that were there at the outset; visiting may start more.
template <class Visit>
void ForEachRoutine(Visit visit) {
    // Visits go by index because a visit may append and reallocate the vector, which would
    // invalidate iterators. Erasing waits for the end of the loop so that the indices hold.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) visit(*routines[i]);
    std::erase_if(routines, [](const auto& routine) { return routine->ended; });
}

}  // namespace

RoutineHandle RoutineScheduler::Adopt(Routine routine) {
    return RoutineHandle(routines.emplace_back(std::make_shared<Detail::RunningRoutine>(std::move(routine))));
}

// Has to follow Adopt directly, since it takes the last routine added.
void RoutineScheduler::RunFirstStep() { routines.back()->Resume(); }

void RoutineScheduler::ResumeDue() {
    ForEachRoutine([](Detail::RunningRoutine& routine) { routine.ResumeIfDue(); });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ForEachRoutine([](Detail::RunningRoutine& routine) {
        if (routine.waitsForEndOfFrame) routine.Resume();
    });
}

bool RoutineHandle::IsRunning() const {
    const auto running = _running.lock();
    return running && !running->ended;
}

void RoutineHandle::Stop() const {
    if (const auto running = _running.lock()) running->Stop();
}

using Promise = Routine::promise_type;

void Promise::Call::await_suspend(Frame awaiting) const noexcept {
    callee.promise().caller = awaiting;
    // The constructor tells just the root frame its chain; a callee inherits it here, before its
    // first step can await anything.
    callee.promise().running = awaiting.promise().running;
    callee.promise().running->innermost = callee;
}

void Promise::Call::await_resume() const {
    if (callee && callee.promise().failure) std::rethrow_exception(callee.promise().failure);
}

Promise::Pause Promise::await_transform(NextFrame) const {
    running->WaitFor(false);
    return {};
}

Promise::Pause Promise::await_transform(EndOfFrame) const {
    running->WaitFor(true);
    return {};
}

Promise::Pause Promise::await_transform(Seconds wait) const {
    // The end is fixed when the wait begins: 0.5 seconds from time 10 is still waiting at 10.4 and
    // goes on at 10.6.
    running->WaitFor(false, [end = Time::Now() + wait.duration] { return Time::Now() >= end; });
    return {};
}

Promise::Pause Promise::await_transform(Until wait) const {
    if (wait.condition()) return {.skip = true};
    running->WaitFor(false, std::move(wait.condition));
    return {};
}

Promise::Pause Promise::await_transform(RoutineHandle other) const {
    return await_transform(Until{[other] { return !other.IsRunning(); }});
}

}  // namespace Kiro
