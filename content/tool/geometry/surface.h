#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/geometry.h"

namespace Content {

using namespace Kiro;

/// The tool works in the frame of the files it writes: right-handed, with counter-clockwise fronts and v = 0 at the top
/// of a picture. This matrix leads to the engine's frame and back, and from a figure's left side to its right.
inline const Matrix4 MirrorX{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline Vector3 Mirrored(const Vector3& vector) { return {0 - vector.x, vector.y, vector.z}; }
inline Vector3 MirroredEuler(const Vector3& angles) { return {angles.x, 0 - angles.y, 0 - angles.z}; }
inline Matrix4 Translation(const Vector3& offset) { return Trs(offset, {}); }

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

Vertex Between(const Vertex& from, const Vertex& to, float t);

using Triangle = std::array<std::uint32_t, 3>;

/// A triangle mesh while it is being modelled.
struct Surface {
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

    std::uint32_t Add(const Vertex& vertex);
    void Append(const Surface& other);
    /// A mirroring matrix keeps the outside out.
    void Transform(const Matrix4& matrix);
    /// Moves every point through a smooth function; the normals follow.
    void Deform(const std::function<Vector3(Vector3)>& move);
    /// Splits edges until none spans more than `step` along the axis, without opening cracks.
    void Refine(int axis, float step);
    void TurnInsideOut();

    /// Twice the triangle's area, along its normal.
    Vector3 AreaVector(const Triangle& triangle) const;
    Bounds Extent() const;
    /// Of a closed surface; negative when it is inside out.
    float Volume() const;
};

/// The bones that move one vertex, strongest first. The weights sum to 1.
struct Influence {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{};

    /// Keeps the four strongest of one weight for each bone. At least one must be positive.
    static Influence Strongest(const std::vector<float>& weightOfBone);
};

}  // namespace Content
