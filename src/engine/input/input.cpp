/*
 * Turns queued input events into a picture of the current frame that stays still while the frame
 * runs. Queue only stores an event; BeginFrame clears what belonged to the last frame, then offers
 * the waiting events in order to the matching InputState::Apply. An event that would hide a change
 * from readers is refused and stays queued for a later frame. The query functions read the one
 * shared `state`, and the mouse functions are views of whichever touch is the mouse finger.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <vector>

namespace Kiro {

namespace {

// In the order of the Key enumerators: KeyNamed casts an index here to a Key, and the size of this
// array sets that of the key bitsets.
constexpr std::array<std::string_view, 7> KeyNames = {"Escape", "Left", "Right", "Up", "Down", "M", "N"};

struct InputState {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    std::optional<int> mouseFinger;
    Vector2 mousePosition;
    std::bitset<KeyNames.size()> keysHeld;
    bool touchSupported = true;

    // Lasts one frame: BeginFrame resets it as a whole. The fields outside carry over.
    struct {
        std::bitset<KeyNames.size()> keysChanged;
        float wheelNotches = 0;
        Vector2 wheelPosition;
        Vector2 secondaryDrag;
    } frame;

    // Each is false when the event has to wait for the next frame.
    bool Apply(const TouchEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const SecondaryDragEvent& event);
} state;

// Merges moves within a frame but lets a touch begin or lift only once in it. A refused event may
// already have changed the touch, and is then offered again next frame.
bool InputState::Apply(const TouchEvent& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
        // A move or release of an unknown finger is used up without effect.
        if (event.phase != TouchPhase::Began) return true;
        // Only a finger that lands when no other is listed becomes the mouse. If it lifts while a
        // second stays down, the second does not take over.
        if (touches.empty()) mouseFinger = event.fingerId;
        touches.push_back({event.fingerId, TouchPhase::Began, event.position});
        return true;
    }
    // A phase of Began or a lifted one must be seen for a whole frame, so nothing may overwrite it
    // now.
    if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;

    if (event.phase == TouchPhase::Began) {
        // The release has been lost, so the old touch must end first.
        touch->phase = TouchPhase::Canceled;
        return false;
    }
    const bool lifts = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
    if (event.position != touch->position && event.phase != TouchPhase::Canceled) {
        // Moves add up: from x = 10 to 14 and then 20 gives one delta of 10.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
    }
    // Readers follow a finger only while it is Moved, so its last stretch gets a frame of its own.
    if (lifts && touch->phase == TouchPhase::Moved) return false;
    if (lifts) touch->phase = event.phase;
    return true;
}

bool InputState::Apply(const KeyEvent& event) {
    const auto key = std::size_t(event.key);
    // A repeat that changes nothing is used up, so a key's auto-repeat never counts as a new
    // press.
    if (keysHeld[key] == event.down) return true;
    // A second change in one frame would cancel the first, and a quick tap would go unseen.
    if (frame.keysChanged[key]) return false;
    keysHeld[key] = event.down;
    frame.keysChanged[key] = true;
    return true;
}

bool InputState::Apply(const WheelEvent& event) {
    frame.wheelNotches += event.notches;
    frame.wheelPosition = event.position;
    return true;
}

bool InputState::Apply(const SecondaryDragEvent& event) {
    frame.secondaryDrag += event.delta;
    return true;
}

std::optional<Touch> MouseTouch() { return state.mouseFinger ? Input::FindTouch(*state.mouseFinger) : std::nullopt; }

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    const auto found = std::ranges::find(KeyNames, name);
    if (found == KeyNames.end()) return std::nullopt;
    return Key(found - KeyNames.begin());
}

namespace Input {

void Queue(const InputEvent& event) { state.queue.push_back(event); }
bool HasQueuedEvents() { return !state.queue.empty(); }

// A view of the live list, to be used before the next BeginFrame or Reset changes it.
std::span<const Touch> Touches() { return state.touches; }

std::optional<Touch> FindTouch(int fingerId) {
    const auto touch = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
    if (touch == state.touches.end()) return std::nullopt;
    return *touch;
}

bool IsTouchSupported() { return state.touchSupported; }
void SetTouchSupported(bool supported) { state.touchSupported = supported; }

Vector2 MousePosition() { return state.mousePosition; }
bool IsMouseHeld() { return MouseTouch() && !MouseTouch()->IsLifted(); }
bool WasMousePressed() { return MouseTouch() && MouseTouch()->phase == TouchPhase::Began; }
bool WasMouseReleased() { return MouseTouch() && MouseTouch()->IsLifted(); }

bool IsKeyHeld(Key key) { return state.keysHeld[std::size_t(key)]; }
// A release also sets keysChanged, so the key must be held as well.
bool WasKeyPressed(Key key) { return IsKeyHeld(key) && state.frame.keysChanged[std::size_t(key)]; }

float WheelNotches() { return state.frame.wheelNotches; }
Vector2 WheelPosition() { return state.frame.wheelPosition; }
Vector2 SecondaryDrag() { return state.frame.secondaryDrag; }

void BeginFrame() {
    // Must come before the lifted touches are erased, since it finds the mouse's touch among them.
    if (WasMouseReleased()) state.mouseFinger.reset();
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsLifted(); });
    // Leaves out deltaPosition, so that it starts afresh.
    for (Touch& touch : state.touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
    state.frame = {};

    // A finger that has to wait holds back its own later events, but not those of other fingers: two that move or
    // lift together must be seen to.
    std::vector<int> waitingFingers;
    bool keysWait = false;
    std::erase_if(state.queue, [&](const InputEvent& event) {
        const auto* touch = std::get_if<TouchEvent>(&event);
        const bool isKey = std::holds_alternative<KeyEvent>(event);
        // One waiting key holds back all later key events, to keep their order. With M down, M up,
        // N down queued, this frame sees M down and the next sees M up and N down.
        if (touch ? std::ranges::count(waitingFingers, touch->fingerId) > 0 : isKey && keysWait) return false;
        if (std::visit([](const auto& kind) { return state.Apply(kind); }, event)) return true;
        if (touch) waitingFingers.push_back(touch->fingerId);
        keysWait |= isKey;
        return false;
    });
    // With no mouse finger the last position stays, so it can still be read after the release.
    if (const auto touch = MouseTouch()) state.mousePosition = touch->position;
}

// Also drops events still queued and sets touch support back to true.
void Reset() { state = {}; }

}  // namespace Input

}  // namespace Kiro
