#pragma once

#include <functional>

#include "engine/math/curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "frame/namespaces.h"

// Waits and fades, to be started on a component. One whose target is destroyed meanwhile simply ends.

namespace PLIX::Utils {

/// Counts frame time down. With nothing to count, it ends without waiting a frame.
Routine WaitCO(float seconds);
Routine WaitAndActionCo(float seconds, Action action);

/// Waits once on anything that a routine can await.
template <class Instruction>
    requires(!std::is_arithmetic_v<Instruction>)
Routine WaitAndActionCo(Instruction instruction, Action action) {
    co_await std::move(instruction);
    if (action) action();
}

/// Calls `step` once a frame with the share of the time that has passed, from 0 up to and including 1.
Routine Tween(float duration, std::function<void(float)> step);
Routine LerpImageAlhpa(Ref<Graphic> image, float startAlpha, float targetAlpha, float time);
/// Wobbles about the world's z axis by `amount` degrees, and puts the rotation back.
Routine ShakeTransformCo(Ref<Transform> transform, float duration, float speed, float amount);
/// Asks the device's connectivity probe once, and tells whether it was reached.
Routine NetCheckerCo(std::function<void(bool)> completed);

}  // namespace PLIX::Utils

namespace PLIX::CanvasGroupExtensions {

/// The curve may overshoot; the last value is exactly `endValue`.
Routine AnimateAlpha(Ref<CanvasGroup> group, float startValue, float endValue, Curve curve, float animationTime);

}  // namespace PLIX::CanvasGroupExtensions
