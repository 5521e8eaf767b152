#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "frame/namespaces.h"

/// Easing functions, and points along a Bezier curve.
namespace PLIX::Interpolate {

// clang-format off
enum class EaseType {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
};
// clang-format on

/// Goes from `start` over `distance` in `duration`, and then stays at the end.
using Function = float (*)(float start, float distance, float elapsedTime, float duration);

/// Null for a number that names no type.
Function Ease(EaseType type);

/// 0, then multiples of this frame's length up to the first that reaches the duration. Empty for no duration.
std::vector<float> NewTimer(float duration);

/// One point of the curve for each time of NewTimer. Empty for fewer than two control points.
std::vector<Vector3> NewBezier(Function ease, std::span<const Vector3> points, float duration);

/// One point of the curve, by De Casteljau's construction with `ease` between the points. Overwrites them.
Vector3 Bezier(Function ease, std::span<Vector3> points, float elapsedTime, float duration);

inline Vector3 Identity(const Vector3& point) { return point; }

}  // namespace PLIX::Interpolate
