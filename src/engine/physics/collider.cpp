/*
 * Turns a collider's own shape, with its object's transform and scale, into the rounded box in
 * world space that the queries test, worked out afresh on each call, and enters enabled colliders
 * in the set that they walk.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/scene/active_set.h"
#include "engine/scene/transform.h"

namespace Kiro {

Bounds ConvexVolume::Enclosure() const {
    Bounds bounds = Bounds{{}, halfExtents}.Transformed(Trs(pose.position, pose.rotation));
    bounds.extents += radius;
    return bounds;
}

Pose Collider::WorldPose() const { return {GetTransform().TransformPoint(center), GetTransform().Rotation()}; }
Vector3 Collider::WorldScale() const { return glm::abs(GetTransform().WorldScale()); }

void Collider::OnEnable() { ActiveSet<Collider>::Add(this); }
void Collider::OnDisable() { ActiveSet<Collider>::Remove(this); }

ConvexVolume BoxCollider::WorldVolume() const { return {WorldPose(), glm::abs(size) * WorldScale() * 0.5f}; }

ConvexVolume SphereCollider::WorldVolume() const {
    const Vector3 scale = WorldScale();
    return {.pose = WorldPose(), .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

ConvexVolume CapsuleCollider::WorldVolume() const {
    const Vector3 scale = WorldScale();
    const int axis = std::clamp(direction, 0, 2);
    ConvexVolume volume{.pose = WorldPose(), .radius = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3])};
    // The round ends count towards the height: at scale 1, height 2 and radius 0.5 leave a half
    // line of 0.5. A capsule shorter than its two ends becomes a sphere.
    volume.halfExtents[axis] = std::max(0.0f, height * scale[axis] / 2 - volume.radius);
    return volume;
}

}  // namespace Kiro
