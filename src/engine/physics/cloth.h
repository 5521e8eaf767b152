#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/collider.h"

namespace Kiro {

class Mesh;
class SkinnedMeshRenderer;

/// How a cloth behaves. All but the acceleration are shares from 0 to 1.
struct ClothSettings {
    float stretchingStiffness = 1;
    float bendingStiffness = 0.4f;
    float damping = 0.25f;
    float friction = 0.2f;
    bool useGravity = true;
    float worldVelocityScale = 0.3f;      ///< How far the cloth trails behind its object's motion.
    float worldAccelerationScale = 0.5f;  ///< How hard it swings when that motion changes.
    Vector3 externalAcceleration;         ///< Along the object's own axes.

    /// Reads the member "cloth" of a node's extras; nothing when there is none.
    static std::optional<ClothSettings> FromExtras(std::string_view json);
};

/// A cone with round ends, from one sphere to the other.
struct ClothSphereColliderPair {
    Ref<SphereCollider> first, second;
};

/// Simulates the mesh of the skinned renderer on its object, by position-based dynamics at the engine's fixed step.
/// It works in the object's own space, so it behaves alike at any scale and no jump of the object can tear it.
/// Enabling it starts afresh from the skinned shape.
class Cloth final : public Component, public ClothSettings {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    std::vector<Ref<CapsuleCollider>> capsuleColliders;
    std::vector<ClothSphereColliderPair> sphereColliders;
    /// For each vertex, how far it may move from its skinned position; 0 pins it. Nothing moves until they are set.
    std::vector<float> maxDistances;
    /// If set: for each vertex, how much of that may be in the direction of its normal. It keeps a garment off a body
    /// whose shape the colliders only hint at.
    std::vector<float> backstops;

    Cloth() = default;
    explicit Cloth(const ClothSettings& settings) : ClothSettings(settings) {}
    Cloth(const Cloth& original);

    /// For the engine's loop only.
    void Simulate(float seconds);

private:
    struct Particle {
        Vector3 position, velocity, start, anchor, normal;
        float reach = 0;
        float backstop = Unlimited;
    };
    struct Link {
        std::uint32_t a, b;
        float length;
        bool bends;
    };
    struct Obstacle {
        Vector3 from, to;
        float fromRadius, toRadius;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Weave(const Mesh& mesh, const std::vector<Vector3>& positions);
    void FollowObject(float seconds);
    std::vector<Obstacle> Obstacles() const;
    void Substep(float seconds, const Vector3& acceleration, const std::vector<Obstacle>& obstacles);

    std::vector<Particle> _particles;
    std::vector<std::uint32_t> _particleOfVertex;
    std::vector<Link> _links;
    Matrix4 _lastLocalToWorld;
    Vector3 _lastDrift;
};

}  // namespace Kiro
