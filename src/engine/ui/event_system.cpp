/*
 * Turns the touches of each finger into press, click and drag events, and works out where
 * rectangles lie on the screen. Dispatch keeps one gesture for each finger: Press picks its
 * targets with HitTest, Move may begin a drag, which takes the click away, and Lift sends the last
 * events once the gesture has left the map. HitTest asks the overlays from last to first, and only
 * then ranks the hits on world canvases. The rectangle queries share the corner and plane helpers
 * with it and leave the gestures alone.
 */
#include "engine/ui/event_system.h"

#include <map>

#include "engine/core/console.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "engine/scene/active_set.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/drawing/canvas_walk.h"

namespace Kiro::EventSystem {

namespace {

/// A finger must travel this share of the screen's shorter side before it counts as dragging.
constexpr float DragThreshold = 0.02f;

/// The objects that a finger has come down on. Each is emptied when it has had its last event.
struct Gesture {
    Vector2 pressPosition;
    Ref<SceneObject> pressed;
    // Emptied when a drag begins, so that a drag does not end in a click.
    Ref<SceneObject> clicked;
    Ref<SceneObject> dragged;
    bool isDragging = false;
};

// By finger id. An entry is taken out when its finger lifts.
std::map<int, Gesture> gestures;

using ScreenCorners = std::array<Vector2, 4>;

// One corner that has no place on the screen leaves the whole rectangle without a result.
std::optional<ScreenCorners> CornersOnScreen(const Canvas& canvas, const RectTransform& rect) {
    ScreenCorners corners;
    const auto world = rect.WorldCorners();
    for (int i = 0; i < 4; ++i) {
        const auto corner = canvas.ToScreen(world[i]);
        if (!corner) return std::nullopt;
        corners[i] = *corner;
    }
    return corners;
}

/// Whichever way round the corners go.
bool Encloses(const ScreenCorners& corners, Vector2 point) {
    // For the square from (0, 0) to (2, 2), the point (1, 1) gives a side of 2 at all four edges,
    // while (3, 1) gives both signs and is outside.
    bool left = false, right = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 edge = corners[(i + 1) % 4] - corners[i], toPoint = point - corners[i];
        const float side = edge.x * toPoint.y - edge.y * toPoint.x;
        left |= side > 0;
        right |= side < 0;
    }
    // A rectangle folded to a line or a point encloses nothing, as no point then lies to one side
    // only.
    return left != right;
}

/// Where the pointer meets the plane of a rectangle, in the world.
std::optional<Vector3> PointOn(const Canvas& canvas, const RectTransform& rect, Vector2 position) {
    // On an overlay, world x and y are pixels, so only the depth has to be filled in.
    if (canvas.Mode() == CanvasMode::Overlay) return Vector3(position, rect.Position().z);
    const Ref<Camera> camera = canvas.EventCamera();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(position);
    const auto distance = Plane::Through(rect.Position(), rect.Forward()).Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

Ref<Graphic> TopmostOn(const Canvas& canvas, Vector2 position) {
    Ref<Graphic> topmost;
    if (!canvas.takesInput) return topmost;
    // Each hit replaces the one before, so the last one in the walk counts as the topmost.
    WalkCanvas(canvas, WalkFor::Pointer, [&](Graphic& graphic, const RectTransform& rect, const Surroundings& around) {
        const auto corners = graphic.blocksPointer ? CornersOnScreen(canvas, rect) : std::nullopt;
        if (!corners || !Encloses(*corners, position)) return;
        // The clip is a rectangle in the world, so the pointer is taken to the graphic's plane
        // before the two are compared.
        const auto point = PointOn(canvas, rect, position);
        if (point && (!around.clip || around.clip->Contains(*point))) topmost = graphic;
    });
    return topmost;
}

template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const SceneObject& object) {
    auto handlers = object.GetComponents<Handler>();
    std::erase_if(handlers,
                  [](const auto& handler) { return !handler.template As<Component>()->IsActiveAndEnabled(); });
    return handlers;
}

// Climbs from the hit graphic itself. An object whose handlers of this kind are all disabled is
// passed over, and a parent may get the event.
template <class Handler>
Ref<SceneObject> NearestWith(Ref<Graphic> hit) {
    for (Ref<Transform> at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent()) {
        if (!HandlersOn<Handler>(at->Owner()).empty()) return at->Owner();
    }
    return {};
}

// The handlers are gathered before the first call, and each is checked again just before its turn,
// since an earlier one may have destroyed it.
template <class Handler>
void Send(Ref<SceneObject> object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!object) return;
    for (const Ref<Handler>& handler : HandlersOn<Handler>(*object)) {
        if (handler) Shielded("a pointer event", [&] { (*handler.*method)(event); });
    }
}

// One hit may yield three different objects: a button can take the press and the click while a
// list around it takes the drag.
void Press(Gesture& gesture, const PointerEvent& event) {
    const Ref<Graphic> hit = HitTest(event.position);
    gesture.pressed = NearestWith<PointerPressHandler>(hit);
    gesture.clicked = NearestWith<PointerClickHandler>(hit);
    gesture.dragged = NearestWith<DragHandler>(hit);
    Send(gesture.dragged, &DragHandler::OnGrab, event);
    Send(gesture.pressed, &PointerPressHandler::OnPointerDown, event);
}

void Move(Gesture& gesture, const PointerEvent& event) {
    if (!gesture.dragged) return;
    if (!gesture.isDragging) {
        // On a screen of 1080 by 1920 this is 21.6 pixels.
        const float threshold = DragThreshold * float(std::min(Screen().width, Screen().height));
        if (glm::distance(event.position, event.pressPosition) < threshold) return;
        gesture.isDragging = true;
        gesture.clicked = {};
        // Another object gets its OnPointerUp now and is forgotten, so that Lift does not send it
        // a second one. An object that is both pressed and dragged stays pressed until the finger
        // lifts.
        if (gesture.pressed != gesture.dragged) {
            Send(std::exchange(gesture.pressed, {}), &PointerPressHandler::OnPointerUp, event);
        }
        Send(gesture.dragged, &DragHandler::OnBeginDrag, event);
    }
    Send(gesture.dragged, &DragHandler::OnDrag, event);
}

// A cancelled touch still gets OnPointerUp and OnEndDrag, so that handlers can let go; only the
// click is left out.
void Lift(const Gesture& gesture, const PointerEvent& event, bool canceled) {
    Send(gesture.pressed, &PointerPressHandler::OnPointerUp, event);
    if (gesture.isDragging) Send(gesture.dragged, &DragHandler::OnEndDrag, event);
    // The hit is tested anew after the events above, so a finger that has slid off the object does
    // not click it.
    if (!canceled && gesture.clicked && NearestWith<PointerClickHandler>(HitTest(event.position)) == gesture.clicked) {
        Send(gesture.clicked, &PointerClickHandler::OnPointerClick, event);
    }
}

}  // namespace

Ref<Graphic> HitTest(Vector2 position) {
    const auto overlays = Canvas::Overlays();
    for (auto canvas = overlays.rbegin(); canvas != overlays.rend(); ++canvas) {
        if (const auto hit = TopmostOn(**canvas, position)) return hit;
    }

    Ref<Graphic> best;
    std::pair<int, float> bestRank;
    for (const Ref<Canvas>& canvas : ActiveSet<Canvas>::All()) {
        const Ref<Camera> camera = canvas->Mode() == CanvasMode::World ? canvas->EventCamera() : nullptr;
        const auto hit = camera && camera->GetPixelRect().Contains(position) ? TopmostOn(*canvas, position) : nullptr;
        if (!hit) continue;
        // The sorting order decides first, then the depth, negated so that nearer ranks higher: at
        // equal order, a depth of 5 gives -5 and beats -9. On a full tie the later canvas wins.
        const std::pair rank(canvas->sortingOrder, -camera->WorldToScreenPoint(hit->GetTransform().Position()).z);
        if (!best || rank >= bestRank) std::tie(best, bestRank) = std::pair(hit, rank);
    }
    return best;
}

std::optional<Rect> ScreenRectOf(const RectTransform& rect) {
    const auto canvas = rect.Owner().GetComponentInParent<Canvas>();
    const auto corners = canvas && canvas->IsActiveAndEnabled() ? CornersOnScreen(*canvas, rect) : std::nullopt;
    return corners ? std::optional(BoxAround(*corners)) : std::nullopt;
}

std::optional<Rect> VisibleRectOf(const RectTransform& rect) {
    const auto box = ScreenRectOf(rect);
    if (!box || !rect.Owner().IsActive() || CanvasGroup::EffectOn(rect).alpha <= 0) return std::nullopt;

    Rect visible = box->Intersection(Rect::FromMinMax({}, Screen().Size()));
    for (Ref<Transform> at = rect.GetTransform(); at; at = at->Parent()) {
        // Every enabled mask from the object itself up to the root cuts the box. One without a
        // rectangle on the screen cuts nothing.
        const auto mask = at->Owner().GetComponent<RectMask>();
        if (mask && mask->IsEnabled())
            visible = visible.Intersection(ScreenRectOf(RectTransform::Of(*mask)).value_or(visible));
    }
    return visible.width > 0 && visible.height > 0 ? std::optional(visible) : std::nullopt;
}

// Gives (0, 0) when there is no canvas or the pointer misses the plane.
Vector2 ToLocalPoint(const RectTransform& rect, Vector2 position) {
    const auto canvas = rect.Owner().GetComponentInParent<Canvas>();
    const auto point = canvas ? PointOn(*canvas, rect, position) : std::nullopt;
    if (!point) return {};
    // By projection onto the axes: a flat rectangle may have a z scale of 0, and then no inverse matrix.
    const auto along = [&](const Vector3& axis) {
        // Dividing by the squared length takes the scale out: 6 units along an axis of length 2
        // give 12 / 4 = 3. The lower bound keeps an axis of length 0 from dividing by zero.
        return glm::dot(*point - rect.Position(), axis) / std::max(glm::dot(axis, axis), 1e-20f);
    };
    return {along(rect.LocalToWorld()[0]), along(rect.LocalToWorld()[1])};
}

void Dispatch() {
    for (const Touch& touch : Input::Touches()) {
        Gesture& gesture = gestures[touch.fingerId];
        // A new touch replaces whatever an earlier one with the same id has left behind.
        if (touch.phase == TouchPhase::Began) gesture = {touch.position};
        const PointerEvent event{touch.fingerId, touch.position, touch.deltaPosition, gesture.pressPosition};
        if (touch.phase == TouchPhase::Began) Press(gesture, event);
        if (touch.phase == TouchPhase::Moved) Move(gesture, event);
        // The gesture leaves the map before its last events go out, so it stays whole even if a
        // handler calls Reset.
        if (touch.IsLifted())
            Lift(gestures.extract(touch.fingerId).mapped(), event, touch.phase == TouchPhase::Canceled);
    }

    const Ref<Graphic> underWheel = Input::WheelNotches() != 0 ? HitTest(Input::WheelPosition()) : nullptr;
    if (const auto view = underWheel ? underWheel->Owner().GetComponentInParent<ScrollView>() : nullptr) {
        view->ScrollByWheel(Input::WheelNotches());
    }
}

// Drops the gestures without sending their last events.
void Reset() { gestures.clear(); }

}  // namespace Kiro::EventSystem
