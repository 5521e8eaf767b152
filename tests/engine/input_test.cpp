/*
 * Queues raw touch and key events, then steps the engine and checks what a frame reports. The
 * tests pin one rule: a finger or key changes phase at most once per frame, so events queued
 * together are spread over later frames and a quick tap is not lost.
 */
#include "engine/input/input.h"

#include "support/engine_test.h"

using namespace Kiro;
using enum TouchPhase;

namespace {

using InputTest = Testing::EngineTest;

TEST_F(InputTest, EveryPhaseOfAQuickGestureGetsAFrame) {
    // The first Moved has no Began before it and is dropped.
    for (const TouchEvent& event : {TouchEvent{Moved, {9, 9}},
                                    {Began, {1, 1}},
                                    {Moved, {2, 1}},
                                    {Ended, {5, 1}},
                                    {Began, {7, 7}},
                                    {Began, {8, 8}}}) {
        Input::Queue(event);
    }
    // The move to (2, 1) and the end at (5, 1) fold into one Moved with delta 5 - 1 = 4; Ended
    // follows a frame later. A second Began for a finger still down cancels the old touch first.
    const Touch frames[] = {{0, Began, {1, 1}},     {0, Moved, {5, 1}, {4, 0}}, {0, Ended, {5, 1}},
                            {0, Began, {7, 7}},     {0, Canceled, {7, 7}},      {0, Began, {8, 8}},
                            {0, Stationary, {8, 8}}};
    for (const Touch& expected : frames) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].phase, expected.phase);
        EXPECT_EQ(Input::Touches()[0].deltaPosition, expected.deltaPosition);
        EXPECT_EQ(Input::MousePosition(), expected.position);
        EXPECT_EQ(Input::WasMousePressed(), expected.phase == Began);
        EXPECT_EQ(Input::WasMouseReleased(), expected.IsLifted());
    }
}

TEST_F(InputTest, TwoFingersKeepInStep) {
    for (const int finger : {0, 1}) {
        Input::Queue(TouchEvent{Began, {}, finger});
        Input::Queue(TouchEvent{Ended, {}, finger});
    }
    // Each finger has its own order, so four events need two frames, not four.
    for (const TouchPhase phase : {Began, Ended}) {
        Step();
        for (const int finger : {0, 1}) EXPECT_EQ(Input::FindTouch(finger).value().phase, phase);
    }
    Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, AKeyIsPressedOnceHoweverItRepeats) {
    // The second down is a repeat and uses up no frame: the release lands in frame 2, the next
    // press in frame 3.
    for (const bool down : {true, true, false, true}) Input::Queue(KeyEvent{KeyNamed("Escape").value(), down});
    for (const bool pressed : {true, false, true, false}) {
        Step();
        EXPECT_EQ(Input::WasKeyPressed(Key::Escape), pressed);
    }
    EXPECT_TRUE(Input::IsKeyHeld(Key::Escape));
}

}  // namespace
