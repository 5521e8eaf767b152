/*
 * Gives controls their press feedback and decides whether a click counts. A press or release notes
 * the time, from which Depression derives scale and brightness on demand. The press also records
 * whether the control took input then, and a click uses that record up.
 */
#include "engine/ui/controls/button.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace Kiro {

namespace {
constexpr float SinkRate = 45;
constexpr float SpringDamping = 13;
constexpr float SpringFrequency = 24;
constexpr float SpringSeconds = 0.4f;
constexpr float PressedDimming = 0.1f;
}  // namespace

bool Control::IsInteractable() const { return interactable && CanvasGroup::EffectOn(GetTransform()).interactable; }

// About 0.11 s after release the curve dips to -0.21, so a pressedScale of 0.92 overshoots to
// 1.017. By 0.4 s less than 0.6% is left, so the cut to 0 is slight.
float Control::Depression() const {
    const auto elapsed = float(Time::Now() - _changedAt);
    if (_pressed) return elapsed < SpringSeconds ? 1 - std::exp(-SinkRate * elapsed) : 1;
    // The spring starts from fully down, so that the briefest tap shows too.
    return elapsed < SpringSeconds ? std::exp(-SpringDamping * elapsed) * std::cos(SpringFrequency * elapsed) : 0;
}

float Control::FeedbackScale() const { return LerpUnclamped(1.0f, pressedScale, Depression()); }

float Control::FeedbackBrightness() const { return 1 - PressedDimming * Clamp01(Depression()); }

void Control::OnPointerDown(const PointerEvent&) {
    _pressedInteractable = IsInteractable();
    if (_pressedInteractable && !std::exchange(_pressed, true)) _changedAt = Time::Now();
}

void Control::OnPointerUp(const PointerEvent&) {
    if (std::exchange(_pressed, false)) _changedAt = Time::Now();
}

void Control::OnDisable() { _pressed = _pressedInteractable = false; }

// The exchange comes first, so that a refused click uses up the press too.
bool Control::TakesClick() { return std::exchange(_pressedInteractable, false) && IsInteractable(); }

void Button::OnPointerClick(const PointerEvent&) {
    if (TakesClick()) onClick();
}

}  // namespace Kiro
