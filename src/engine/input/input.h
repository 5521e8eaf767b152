#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "engine/math/vector.h"

namespace Kiro {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are pixels from the bottom left of the screen, here and in every input event.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  ///< Since the last frame.

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Escape, Left, Right, Up, Down, M, N };

/// The key with this name, as spelt above.
std::optional<Key> KeyNamed(std::string_view name);

struct TouchEvent {
    TouchPhase phase;
    Vector2 position;
    int fingerId = 0;
};

struct KeyEvent {
    Key key;
    bool down;
};

struct WheelEvent {
    float notches;  ///< Positive away from the user.
    Vector2 position;
};

/// The mouse has moved by this much with its second button down.
struct SecondaryDragEvent {
    Vector2 delta;
};

using InputEvent = std::variant<TouchEvent, KeyEvent, WheelEvent, SecondaryDragEvent>;

/// What the user is doing in this frame. The mouse's first button is a finger. Main thread only.
namespace Input {

/// The one way in, for a window and for a script. Events take effect at the start of the next frame, except that a
/// finger or key changes phase once a frame at most: a press and a release queued together last a frame each.
void Queue(const InputEvent& event);
/// Some queued event has yet to take effect.
bool HasQueuedEvents();

/// Oldest first. A lifted finger stays for one frame.
std::span<const Touch> Touches();
std::optional<Touch> FindTouch(int fingerId);

/// True unless the host says otherwise. Code that finds it false reads the mouse below, which follows the first finger.
bool IsTouchSupported();
void SetTouchSupported(bool supported);

Vector2 MousePosition();
bool IsMouseHeld();
bool WasMousePressed();
bool WasMouseReleased();

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);

/// Sums over this frame.
float WheelNotches();
Vector2 WheelPosition();
Vector2 SecondaryDrag();

/// For the engine's loop only.
void BeginFrame();
void Reset();

}  // namespace Input

}  // namespace Kiro
