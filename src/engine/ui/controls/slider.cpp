/*
 * Turns a pointer's place along a track into a value, and the value into anchors. A press is
 * handled as a drag at once, so the value jumps to the finger. The anchors are set anew in each
 * late frame, so changes to the value or its bounds show without a further call.
 */
#include "engine/ui/controls/slider.h"

namespace Kiro {

// The bounds can change after the value was set, so it is clamped on reading too; crossed bounds
// give minValue.
float Slider::Value() const { return std::max(minValue, std::min(_value, maxValue)); }

void Slider::SetValue(float value, Notify notify) {
    const float before = Value();
    _value = std::max(minValue, std::min(value, maxValue));
    if (_value != before && notify == Notify::Yes) onValueChanged(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const RectTransform& track = RectTransform::Of(handle && handle->Parent() ? *handle->Parent() : GetTransform());
    const int axis = vertical;
    const float along = EventSystem::ToLocalPoint(track, event.position)[axis];
    SetValue(Lerp(minValue, maxValue, InverseLerp(track.GetRect().Min()[axis], track.GetRect().Max()[axis], along)));
}

void Slider::OnLateFrame() {
    const float share = InverseLerp(minValue, maxValue, Value());
    const auto span = [&](RectTransform& part, float from, float to) {
        Vector2 min = part.AnchorMin(), max = part.AnchorMax();
        min[vertical] = from;
        max[vertical] = to;
        part.SetAnchorMin(min);
        part.SetAnchorMax(max);
    };
    if (fill) span(*fill, 0, share);
    if (handle) span(*handle, share, share);
}

}  // namespace Kiro
