#pragma once

#include "engine/core/event.h"
#include "engine/ui/event_system.h"

namespace Kiro {

/// What buttons, toggles and sliders share. A control is hit through any graphic on or below its object.
class Control : public Component, public PointerPressHandler {
public:
    bool interactable = true;
    /// The control shrinks to this under the finger and springs back. Only its picture does: the transform stays.
    float pressedScale = 0.92f;

    /// By its own flag and those of the groups above it.
    bool IsInteractable() const;
    /// The scale and the brightness that the canvas draws it with now.
    float FeedbackScale() const;
    float FeedbackBrightness() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    /// Whether a click is to be taken: the control takes input now, and did when the finger came down on it. A finger
    /// that came down on a control that could not yet react, such as one still sliding into place, does not click it.
    bool TakesClick();

private:
    /// 0 at rest, 1 held down, and below 0 while it overshoots.
    float Depression() const;

    bool _pressed = false;
    bool _pressedInteractable = false;
    double _changedAt = -1e9;
};

class Button : public Control, public PointerClickHandler {
public:
    Event<> onClick;

    /// The image on the button's own object.
    Ref<UiImage> GetImage() const { return Owner().GetComponent<UiImage>(); }

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Kiro
