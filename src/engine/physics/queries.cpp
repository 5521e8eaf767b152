#include "engine/physics/queries.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro::Physics {
namespace {

/// Surfaces nearer than this touch. It lies above the noise of the solver.
constexpr float Contact = 2e-4f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

btTransform ToBullet(const Pose& pose) {
    const Quaternion& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

/// The box inside a volume, with sharp corners. The radius is accounted for outside the solver, exactly.
struct Core : btBoxShape {
    explicit Core(const ConvexVolume& volume) : btBoxShape(btVector3(1, 1, 1)) {
        m_implicitShapeDimensions = ToBullet(volume.halfExtents);
        m_collisionMargin = 0;
    }
};

struct Gap {
    float distance = 0;  ///< Zero or less when the volumes meet.
    Vector3 direction;   ///< Of the shortest way from the second volume to the first.
};

Gap Between(const ConvexVolume& a, const ConvexVolume& b) {
    const Core coreA(a), coreB(b);
    btGjkEpaSolver2::sResults results;
    if (!btGjkEpaSolver2::Distance(&coreA, ToBullet(a.pose), &coreB, ToBullet(b.pose), {1, 0, 0}, results)) return {};
    const btVector3 way = results.witnesses[0] - results.witnesses[1];
    return {results.distance - a.radius - b.radius, Normalized({way.x(), way.y(), way.z()})};
}

bool IsOn(const Collider& collider, LayerMask layers) { return Layers::MaskOf(collider.Owner().layer) & layers; }

std::vector<Ref<Collider>> Overlap(const ConvexVolume& query, LayerMask layers) {
    const Bounds reach = query.Enclosure();
    std::vector<Ref<Collider>> found;
    for (const Ref<Collider>& collider : ActiveSet<Collider>::All()) {
        if (!IsOn(*collider, layers)) continue;
        const ConvexVolume volume = collider->WorldVolume();
        if (reach.Intersects(volume.Enclosure()) && Between(query, volume).distance <= 0) found.push_back(collider);
    }
    return found;
}

/// Conservative advancement: the volume lies wholly beyond the plane through its nearest point, so the ray can always
/// go as far as that plane.
std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance, const ConvexVolume& volume) {
    constexpr int MaxAdvances = 32;
    RaycastHit hit;
    for (int advance = 0; advance < MaxAdvances && hit.distance <= maxDistance; ++advance) {
        hit.point = ray.PointAt(hit.distance);
        const Gap gap = Between({.pose = {hit.point}}, volume);
        if (gap.distance <= Contact) return advance == 0 ? std::nullopt : std::optional(hit);
        const float approach = -glm::dot(ray.direction, gap.direction);
        if (!(approach > 0)) break;
        hit.distance += gap.distance / approach;
        hit.normal = gap.direction;
    }
    return std::nullopt;
}

}  // namespace

std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      LayerMask layers) {
    return Overlap({{center, rotation}, glm::abs(halfExtents)}, layers);
}

std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius, LayerMask layers) {
    return Overlap({.pose = {center}, .radius = radius}, layers);
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    std::optional<RaycastHit> nearest;
    for (const Ref<Collider>& collider : ActiveSet<Collider>::All()) {
        if (!IsOn(*collider, layers)) continue;
        if (const auto hit = Cast(unit, nearest ? nearest->distance : maxDistance, collider->WorldVolume())) {
            nearest = hit;
            nearest->collider = collider;
        }
    }
    return nearest;
}

}  // namespace Kiro::Physics
