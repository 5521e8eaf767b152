#include "engine/math/curve.h"

#include <algorithm>

namespace Kiro {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& from = next[-1];
    const float span = next->time - from.time;
    const float t = (time - from.time) / span, s = 1 - t;
    const float leaving = from.value + from.outSlope * span / 3;
    const float arriving = next->value - next->inSlope * span / 3;
    return s * s * s * from.value + 3 * s * t * (s * leaving + t * arriving) + t * t * t * next->value;
}

}  // namespace Kiro
