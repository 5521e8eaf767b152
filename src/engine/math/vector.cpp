#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Kiro {

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float Repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + std::copysign(maxStep, target - current);
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-37f);
}

Vector3 Normalized(const Vector3& vector) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : Vector3();
}

float Angle(const Vector3& a, const Vector3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * RadToDeg;
}

Quaternion FromEuler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double level = std::hypot(m[2].x, m[2].z);
    const double pitch = std::atan2(-m[2].y, level);
    // Looking straight up or down, yaw and roll are the same turn; it is all given to yaw.
    const glm::dvec3 radians = level > 1e-4 ? glm::dvec3(pitch, std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y))
                                            : glm::dvec3(pitch, std::atan2(-m[0].z, m[0].x), 0);
    Vector3 degrees = Vector3(radians) * RadToDeg;
    for (int i = 0; i < 3; ++i) degrees[i] = degrees[i] < -1e-4f ? degrees[i] + 360 : std::max(degrees[i], 0.0f);
    return degrees;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3() ? Quaternion() : glm::angleAxis(degrees * DegToRad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    const Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3()) return FromToRotation(Axis::Forward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) return AngleAxis(180, glm::cross(a, std::abs(a.x) < 0.9f ? Axis::Right : Axis::Up));
    return glm::normalize(Quaternion(1 + cosine, glm::cross(a, b)));
}

Quaternion Inverse(const Quaternion& rotation) { return glm::inverse(rotation); }

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion turn = glm::conjugate(a) * b;
    return 2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Matrix4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    return {Vector4(basis[0] * scale.x, 0), Vector4(basis[1] * scale.y, 0), Vector4(basis[2] * scale.z, 0),
            Vector4(position, 1)};
}

Matrix4 Inverse(const Matrix4& matrix) { return glm::inverse(matrix); }

Quaternion RotationOf(const Matrix4& matrix) { return LookRotation(matrix[2], matrix[1]); }

Vector3 ScaleOf(const Matrix4& matrix) {
    const glm::mat3 basis(matrix);
    return {std::copysign(glm::length(basis[0]), glm::determinant(basis)), glm::length(basis[1]),
            glm::length(basis[2])};
}

}  // namespace Kiro
