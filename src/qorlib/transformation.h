#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

/// Documents are right-handed. The engine's frame is their mirror image in x, and KiroValue crosses over to it.
namespace PLIX::QORLib {

struct Position3D {
    glm::vec3 Value{0};

    glm::vec3 KiroValue() const { return {-Value.x, Value.y, Value.z}; }
};

struct Rotation3D {
    glm::quat Value{0, 0, 0, 0};

    glm::quat KiroValue() const { return {Value.w, Value.x, -Value.y, -Value.z}; }
};

struct Transformation {
    Position3D Position;
    Rotation3D Rotation;

    Transformation() = default;
    Transformation(const glm::vec3& position, const glm::quat& rotation) : Position{position}, Rotation{rotation} {}
    /// `rows[0..2]` are the images of the axes and `rows[3]` is the translation. Nothing is normalised or checked.
    explicit Transformation(const glm::mat4& rows);
};

}  // namespace PLIX::QORLib
