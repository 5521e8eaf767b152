#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

/// Questions to the enabled colliders on the given layers, as they stand now: no physics step needs to have run.
namespace Kiro::Physics {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      LayerMask layers = Layers::Everything);
std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius, LayerMask layers = Layers::Everything);

/// The nearest hit. A collider that the ray starts in is passed through.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = Layers::Everything);

}  // namespace Kiro::Physics
