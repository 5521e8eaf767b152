#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// The scene is left-handed: x right, y up, z forward. Angles are degrees throughout.
namespace Kiro {

using Vector2 = glm::vec2;  ///< Vectors start at zero.
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;  ///< Starts as the identity. Its constructor takes w first.
using Matrix4 = glm::mat4;     ///< Starts as the identity. Indexed [column][row].

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;

namespace Axis {
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
}  // namespace Axis

constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Never overshoots: t is limited to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, limited to 0..1; 0 when the ends coincide.
float InverseLerp(float from, float to, float value);
/// Wraps `value` into 0..length, also from below.
float Repeat(float value, float length);
/// The shortest signed turn from one angle to the other.
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxStep);
/// Equal but for rounding.
bool Approximately(float a, float b);

/// The unit vector, or zero for a vector too short to have a direction.
Vector3 Normalized(const Vector3& vector);
float Angle(const Vector3& a, const Vector3& b);

/// Turns about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
/// The inverse of FromEuler, each angle in 0..360.
Vector3 ToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Points z along `forward`, with y as close to `up` as that allows.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& rotation);
/// Along the shorter arc, with t limited to 0..1.
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
float Angle(const Quaternion& a, const Quaternion& b);

/// Scales, then rotates, then translates.
Matrix4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale = Vector3(1));
Matrix4 Inverse(const Matrix4& matrix);
/// The rotation and the scale of an affine matrix. A mirror shows as a negative x scale.
Quaternion RotationOf(const Matrix4& matrix);
Vector3 ScaleOf(const Matrix4& matrix);

inline Vector3 MultiplyPoint(const Matrix4& affine, const Vector3& point) { return affine * Vector4(point, 1); }
inline Vector3 MultiplyVector(const Matrix4& affine, const Vector3& vector) { return affine * Vector4(vector, 0); }

}  // namespace Kiro
