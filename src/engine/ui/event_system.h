#pragma once

#include <optional>

#include "engine/ui/graphic.h"

namespace Kiro {

struct PointerEvent {
    int fingerId = 0;
    Vector2 position;  ///< In pixels.
    Vector2 delta;     ///< Since the last frame.
    Vector2 pressPosition;
};

/// An event goes to the nearest object, from the graphic that was hit upwards, that has a handler for it. All enabled
/// handlers there get it, in the order of the components, whether or not the object is interactable.
class PointerClickHandler {
public:
    /// The finger came down and went up on this object, and no drag took it away.
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

class PointerPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    /// Also when the touch is cancelled, or a drag of another object takes it away.
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerPressHandler() = default;
};

class DragHandler {
public:
    /// A finger has come down, and may or may not go on to drag.
    virtual void OnGrab(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

/// Turns touches into events for the canvases. It needs no object in the scene. Positions are pixels.
namespace EventSystem {

/// The topmost graphic that stops the pointer there: overlays first, then world canvases from the nearest.
Ref<Graphic> HitTest(Vector2 position);
inline bool IsPointerOverInterface(Vector2 position) { return bool(HitTest(position)); }

/// The box around a rectangle on the screen; nothing when it is on no enabled canvas or behind the camera.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);
/// The part of that box that a user can see: cut to masks and the screen. Nothing when it is inactive or faded out.
std::optional<Rect> VisibleRectOf(const RectTransform& rect);
/// The point of the rectangle's plane, in its own space, that shows at `position`.
Vector2 ToLocalPoint(const RectTransform& rect, Vector2 position);

/// For the engine's loop only.
void Dispatch();
void Reset();

}  // namespace EventSystem

}  // namespace Kiro
