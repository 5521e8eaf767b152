/*
 * Supplies easing functions and uses them to trace curves through control points. Each family
 * needs just its rising shape, from which templates derive the other two forms and the common
 * signature with start, distance and time. A path is sampled at the times of a timer, and each
 * sample reduces a fresh copy of the control points to one.
 */
#include "frame/utils/interpolate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace PLIX::Interpolate {

namespace {

// A family is one rising curve over 0..1. Easing out runs it backwards, and easing in and out joins the two.
using Shape = float (*)(float);

template <int Exponent>
float Power(float t) {
    return float(std::pow(t, Exponent));
}
float Sine(float t) { return 1 - std::cos(t * Pi / 2); }
// This starts at 2^-10, about 0.001, and ends at exactly 1.
float Exponential(float t) { return std::exp2(10 * (t - 1)); }
float Circle(float t) { return 1 - std::sqrt(1 - t * t); }

template <Shape In>
float Out(float t) {
    return 1 - In(1 - t);
}

template <Shape In>
float InOut(float t) {
    // Each half takes half the time and half the distance. With the square, 0.25 gives 0.25 / 2 =
    // 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

template <Shape Progress>
float Eased(float start, float distance, float elapsedTime, float duration) {
    // The comparison also guards the division: a duration of 0 goes straight to the end.
    return start + distance * Progress(elapsedTime < duration ? elapsedTime / duration : 1);
}

// Ease picks from these by remainder, so their order must match that of the enum: in, out, in and
// out.
template <Shape In>
constexpr Function Family[] = {Eased<In>, Eased<Out<In>>, Eased<InOut<In>>};

}  // namespace

Function Ease(EaseType type) {
    static constexpr const Function* families[] = {Family<Power<2>>, Family<Power<3>>, Family<Power<4>>,
                                                   Family<Power<5>>, Family<Sine>,     Family<Exponential>,
                                                   Family<Circle>};
    if (type == EaseType::Linear) return Eased<Power<1>>;
    // EaseOutCubic is 5, so index 4 gives family 4 / 3 = 1 and form 4 % 3 = 1. Linear must be
    // handled before this, as its index would wrap round.
    const std::size_t index = std::size_t(type) - 1;
    return index / 3 < std::size(families) ? families[index / 3][index % 3] : nullptr;
}

std::vector<float> NewTimer(float duration) {
    if (duration <= 0) return {};
    // A frame of no length would never get there.
    const float step = Time::Delta() > 1e-4f ? Time::Delta() : 1.0f / 60;
    // Multiplying avoids the rounding errors of a running sum. A step of 0.25 and a duration of
    // 0.6 give 0, 0.25, 0.5 and 0.75; easing holds the end value at the last.
    std::vector<float> times{0};
    while (times.back() < duration) times.push_back(step * float(times.size()));
    return times;
}

std::vector<Vector3> NewBezier(Function ease, std::span<const Vector3> points, float duration) {
    if (points.size() < 2) return {};
    std::vector<Vector3> path, scratch(points.size());
    for (const float elapsed : NewTimer(duration)) {
        // Bezier overwrites its points, so each time needs them afresh.
        std::ranges::transform(points, scratch.begin(), Identity);
        path.push_back(Bezier(ease, scratch, elapsed, duration));
    }
    return path;
}

Vector3 Bezier(Function ease, std::span<Vector3> points, float elapsedTime, float duration) {
    // Each pass leaves one point fewer, so four points take three passes. Going upwards, point i +
    // 1 still has its value from the previous pass when point i needs it. At least one point must
    // be given, since the result is read from the first.
    for (std::size_t count = points.size(); count > 1; --count) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                points[i][axis] = ease(points[i][axis], points[i + 1][axis] - points[i][axis], elapsedTime, duration);
            }
        }
    }
    return points.front();
}

}  // namespace PLIX::Interpolate
