/*
 * Finds where a ray meets a detected plane: first the infinite plane, then whether the hit lies
 * within the seen polygon.
 */
#include "engine/ar/ar_device.h"

namespace Kiro {

namespace {

/// Counts the edges that a line from the point towards +x crosses.
bool Encloses(const std::vector<Vector2>& polygon, Vector2 point) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        // Also skips level edges, so the division below is never by zero.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        if (point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

}  // namespace

std::optional<float> ArPlane::Raycast(const Ray& ray) const {
    const Plane plane = Plane::Through(pose.position, pose.rotation * Axis::Up);
    const std::optional<float> distance = plane.Raycast(ray);
    // A ray that starts behind the plane would meet its back.
    if (!distance || plane.DistanceTo(ray.origin) < 0) return {};
    const Vector3 local = Inverse(pose.rotation) * (ray.PointAt(*distance) - pose.position);
    return Encloses(polygon, {local.x, local.z}) ? distance : std::nullopt;
}

}  // namespace Kiro
