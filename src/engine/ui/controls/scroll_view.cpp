/*
 * Moves content within its viewport by writing its anchored position. A drag sets the position
 * straight from the finger while OnLateFrame measures the speed; once the finger lifts,
 * OnLateFrame lets that speed carry on, die down and spring back from past an end. Wheel steps
 * just add speed for it. Range gives the limits and is computed anew at each use, so content that
 * changes size is pulled back too.
 */
#include "engine/ui/controls/scroll_view.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drawing/canvas_walk.h"

namespace Kiro {

namespace {

// Rates of exponential decay, per second.
constexpr float Friction = 3;
constexpr float FrictionPastTheEnd = 30;
constexpr float SpringRate = 14;
constexpr float VelocitySmoothing = 25;

// In lengths of the viewport.
constexpr float LongestStretch = 0.4f;
constexpr float SlowestGlide = 0.03f;
constexpr float WheelStep = 0.25f;
constexpr float NearlyHome = 0.001f;

Vector2 Clamp(Vector2 point, const Rect& range) { return glm::clamp(point, range.Min(), range.Max()); }

}  // namespace

const RectTransform* ScrollView::Viewport() const {
    return content && content->Parent() ? RectTransform::From(*content->Parent()) : nullptr;
}

// Needs a viewport, so test for one first. atMinEnd is the position that lines up the left or
// lower edges of content and viewport. With a viewport of 100 and content of 300, slack is -200
// and the range runs from atMinEnd - 200 to atMinEnd. Content of 60 that hangs from side 1 rests
// at atMinEnd + 40 alone. An axis that does not scroll is held where it is.
Rect ScrollView::Range() const {
    const Rect view = Viewport()->GetRect();
    const Vector2 position = content->AnchoredPosition();
    const Vector2 atMinEnd = position + view.Min() - content->GetRect().Min() - Vector2(content->LocalPosition());
    const Vector2 slack = view.Size() - content->Size();

    Vector2 min = position, max = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        // Content that is too short to scroll rests on the side that it hangs from.
        const float side = glm::mix(content->AnchorMin(), content->AnchorMax(), content->Pivot())[axis];
        min[axis] = atMinEnd[axis] + slack[axis] * (slack[axis] < 0 ? 1 : side);
        max[axis] = slack[axis] < 0 ? atMinEnd[axis] : min[axis];
    }
    return Rect::FromMinMax(min, max);
}

Vector2 ScrollView::Overshoot() const {
    if (!Viewport()) return {};
    const Vector2 beyond = content->AnchoredPosition() - Clamp(content->AnchoredPosition(), Range());
    return glm::length(beyond) > NearlyHome * glm::length(Viewport()->Size()) ? beyond : Vector2();
}

void ScrollView::JumpTo(Vector2 position) {
    content->SetAnchoredPosition(Clamp(position, Range()));
    _velocity = {};
}

Vector2 ScrollView::NormalizedPosition() const {
    if (!Viewport()) return {};
    const Rect range = Range();
    const Vector2 position = content->AnchoredPosition();
    return {InverseLerp(range.Max().x, range.x, position.x), InverseLerp(range.Max().y, range.y, position.y)};
}

void ScrollView::SetNormalized(int axis, float position) {
    if (!Viewport()) return;
    Canvas::UpdateAll();
    Vector2 target = content->AnchoredPosition();
    target[axis] = Lerp(Range().Max()[axis], Range().Min()[axis], position);
    JumpTo(target);
}

void ScrollView::ScrollIntoView(const RectTransform& target) {
    if (!Viewport()) return;
    Canvas::UpdateAll();
    auto corners = target.WorldCorners();
    for (Vector3& corner : corners) corner = Viewport()->InverseTransformPoint(corner);
    const Rect box = BoxAround(corners), view = Viewport()->GetRect();
    if (!std::isfinite(box.width + box.height)) return;
    const Vector2 shift = glm::max(view.Min() - box.Min(), 0.0f) + glm::min(view.Max() - box.Max(), 0.0f);
    JumpTo(content->AnchoredPosition() + shift);
}

// One notch on a viewport 400 high adds 300 per second, which over a friction of 3 glides about
// 100, a quarter of the height. With both axes on, the wheel moves the vertical one.
void ScrollView::ScrollByWheel(float notches) {
    if (!Viewport() || _finger) return;
    // A glide covers its first speed over the friction.
    _velocity += (vertical ? Vector2(0, -1) : Axes()) * Viewport()->Size() * notches * WheelStep * Friction;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!Viewport() || _finger) return;
    _finger = event.fingerId;
    _lastPosition = content->AnchoredPosition();
    // The event's delta is taken off, so that the movement which began the drag still counts in
    // OnDrag.
    _grip = _lastPosition - EventSystem::ToLocalPoint(*Viewport(), event.position - event.delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!Viewport() || _finger != event.fingerId) return;
    const Vector2 wanted = _grip + EventSystem::ToLocalPoint(*Viewport(), event.position);
    const Vector2 allowed = Clamp(wanted, Range()), pull = (wanted - allowed) * Axes() * 0.5f;
    const Vector2 limit = glm::max(Viewport()->Size() * LongestStretch, 1e-6f);
    // The stretch nears the limit without reaching it: with a limit of 200, a finger 400 beyond
    // the end gives a pull of 200 and moves the content 100 past it.
    content->SetAnchoredPosition(allowed + pull / (1.0f + glm::abs(pull) / limit));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_finger == event.fingerId) _finger.reset();
}

void ScrollView::OnLateFrame() {
    const float seconds = Time::Delta();
    if (!Viewport() || seconds <= 0) return;
    const Vector2 position = content->AnchoredPosition();
    if (_finger) {
        const Vector2 measured = (position - std::exchange(_lastPosition, position)) / seconds;
        // The old speed weighs exp(-25 * seconds), about 0.66 at 60 frames per second, so the
        // smoothing hardly depends on the frame rate. A finger held still loses its fling.
        _velocity = Lerp(measured, _velocity, std::exp(-VelocitySmoothing * seconds));
        return;
    }
    if (!IsMoving()) return;

    const Vector2 viewSize = glm::abs(Viewport()->Size()), limit = viewSize * LongestStretch;
    const Vector2 moved = position + _velocity * seconds, allowed = Clamp(moved, Range());
    Vector2 beyond = glm::clamp(moved - allowed, -limit, limit) * std::exp(-SpringRate * seconds);
    for (int axis = 0; axis < 2; ++axis) {
        _velocity[axis] *= std::exp(-(beyond[axis] != 0 ? FrictionPastTheEnd : Friction) * seconds);
        if (std::abs(_velocity[axis]) <= SlowestGlide * viewSize[axis]) _velocity[axis] = 0;
    }
    content->SetAnchoredPosition(allowed + beyond);
    // Overshoot ignores the last thousandth of the viewport's size, so this closes that gap and
    // lands exactly on the end.
    if (!IsMoving()) JumpTo(allowed);
}

void ScrollView::OnDisable() {
    _finger.reset();
    _velocity = {};
}

}  // namespace Kiro
