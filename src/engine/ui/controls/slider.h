#pragma once

#include "engine/ui/controls/toggle.h"

namespace Kiro {

/// Picks a value by where the finger is along the handle's parent, or along its own rectangle without a handle.
class Slider final : public Control, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool vertical = false;  ///< From the bottom up; otherwise from left to right.
    /// The slider moves their anchors along its axis: the fill's span up to the value, the handle's sit on it.
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    Event<float> onValueChanged;

    Slider() { pressedScale = 1; }

    float Value() const;
    void SetValue(float value, Notify notify = Notify::Yes);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void OnLateFrame() override;

    float _value = 0;
};

}  // namespace Kiro
