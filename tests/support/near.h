#pragma once

#include <gmock/gmock.h>

#include "engine/math/vector.h"

namespace Testing {

MATCHER_P2(IsWithin, tolerance, expected, ::testing::PrintToString(std::tuple(expected.x, expected.y, expected.z))) {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::distance(Kiro::Vector3(arg), expected) <= tolerance;
}

/// Matches a point or direction that differs only by rounding, or by the given distance.
inline auto IsNear(const Kiro::Vector3& expected, float tolerance = 1e-4f) { return IsWithin(tolerance, expected); }

}  // namespace Testing
