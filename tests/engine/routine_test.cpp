/*
 * Runs coroutines on a component and logs each stage with its frame number, so the tests can check
 * when a routine resumes and what remains after it ends. The log is global because the coroutines
 * are free functions; the fixture empties it before each test.
 */
#include "engine/core/clock.h"
#include "support/engine_test.h"

namespace {

using namespace Kiro;
using testing::ElementsAre;
std::vector<std::string> steps;

struct Routines : Testing::EngineTest {
    Routines() { steps.clear(); }
};

void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::FrameCount())); }

struct Runner : Component {};

Routine Inner(bool fail) {
    co_await Seconds{0.04f};
    if (fail) throw std::runtime_error("oops");
    Note("inner");
}

Routine Outer(bool fail) {
    Note("first");
    co_await NextFrame{};
    co_await Inner(fail);
    Note("back");
    co_await EndOfFrame{};
    co_await Until{[] { return true; }};
    Note("last");
}

/// Holds `witness` in a nested frame, and runs `act` between two waits.
Routine Holding(std::shared_ptr<int> witness, Action act, int depth = 1) {
    // Moving the witness down leaves the innermost frame as its holder, so its count shows whether
    // that frame was freed and not just the outer one.
    if (depth > 0) co_await Holding(std::move(witness), act, depth - 1);
    co_await NextFrame{};
    act();
    Note("acted");
    co_await NextFrame{};
    Note("too far");
}

TEST_F(Routines, StartAtOnceAndResumeInOrder) {
    const RoutineHandle routine = Spawn<Runner>()->Start(Outer(false));
    Step(10);
    // The first part runs inside Start, in frame 0. The 0.04 seconds begin in frame 1 and are over
    // in frame 4; the return to Outer, the end of frame and a condition that already holds add no
    // further frame.
    EXPECT_THAT(steps, ElementsAre("first@0", "inner@4", "back@4", "last@4"));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Routines, ExceptionEndsTheWholeChainAndIsReportedOnce) {
    Spawn<Runner>()->Start(Outer(true));
    Step(10);
    EXPECT_THAT(steps, ElementsAre("first@0"));
    // The error crosses from Inner through Outer, which never notes back, and is reported once,
    // not once per level.
    EXPECT_THAT(TakeEngineErrors(), ElementsAre("oops"));
}

TEST_F(Routines, EndAndFreeTheirFramesWhetherStoppedFromInsideOrOutside) {
    Ref<Runner> runner;
    RoutineHandle handle;
    // The lambdas capture by reference, so each acts on the runner and handle of the current
    // round.
    const Action ways[] = {[&] { handle.Stop(); }, [&] { runner->StopAllRoutines(); }, [&] { DestroyNow(runner); },
                           [&] { DestroyNow(runner->Owner()); }, [&] { runner->Owner().SetActive(false); }};
    for (const Action& stop : ways) {
        for (const bool fromInside : {false, true}) {
            steps.clear();
            runner = Spawn<Runner>();
            const auto witness = std::make_shared<int>();
            handle = runner->Start(Holding(witness, stop));
            if (!fromInside) stop();
            Step(3);
            // Stopped from inside, the coroutine is still running and gets as far as its next
            // wait: it notes acted but never too far. Its frame can be freed only after that.
            EXPECT_EQ(steps.size(), fromInside ? 1u : 0u);
            // Only the local pointer is left, so both nested frames have been destroyed.
            EXPECT_EQ(witness.use_count(), 1);
            EXPECT_FALSE(handle.IsRunning());
        }
    }
}

}  // namespace
