#pragma once

#include <cmath>

#include "engine/math/geometry.h"
#include "frame/namespaces.h"

namespace PLIX::Utils {

/// The rotation as model documents write it, for row vectors: `result[r]` is row r, the image of axis r.
inline Matrix4 RotationQuarternion(const Quaternion& rotation) { return Trs({}, rotation); }

/// Element by element, with t limited to 0..1.
inline Matrix4 MatrixLerp(const Matrix4& from, const Matrix4& to, float t) { return Lerp(from, to, t); }

/// From one range to another, and beyond their ends.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

/// `b` differs from `a` by at most this fraction of a's length.
inline bool ApproxVectorsMagnitudePercent(const Vector3& a, const Vector3& b, float dif) {
    return glm::distance(a, b) <= glm::length(a * dif);
}

/// Alike both in direction and on every axis.
inline bool ApproxVectors(const Vector3& a, const Vector3& b, float dotThreshold, float displacementThreshold) {
    return glm::dot(Normalized(a), Normalized(b)) >= dotThreshold &&
           glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(displacementThreshold)));
}

}  // namespace PLIX::Utils

namespace PLIX::MathExtensions {

inline bool Equals(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }

/// Limits the size only.
inline Rect Clamp01(const Rect& rect) {
    return {rect.x, rect.y, Kiro::Clamp01(rect.width), Kiro::Clamp01(rect.height)};
}

}  // namespace PLIX::MathExtensions

namespace PLIX::OtherExtensions {

inline bool IsNaN(const Vector3& vector) { return glm::any(glm::isnan(vector)); }

}  // namespace PLIX::OtherExtensions
