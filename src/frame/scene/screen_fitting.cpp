#include "frame/scene/screen_fitting.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/scene/scenes.h"
#include "frame/logger.h"

namespace PLIX {
namespace {

/// Pixels in x and y, and the distance in front of the camera in z.
Bounds Project(const Camera& camera, const Bounds& box) {
    auto corners = box.Corners();
    for (Vector3& corner : corners) corner = camera.WorldToScreenPoint(corner);
    return BoundsOf(corners);
}

Vector3 MoveBetween(Transform& transform, const Camera& camera, const Rect& from, const Rect& to) {
    const float depth = camera.orthographic ? 0 : glm::distance(camera.GetTransform().Position(), transform.Position());
    const Vector3 offset =
        camera.ScreenToWorldPoint({to.Center(), depth}) - camera.ScreenToWorldPoint({from.Center(), depth});
    transform.SetPosition(transform.Position() + offset);
    return offset;
}

bool IsLargest(const Vector3& direction, int axis) {
    const Vector3 size = glm::abs(direction);
    return size[axis] >= std::max({size.x, size.y, size.z});
}

std::string Describe(const Rect& r) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

}  // namespace

Rect BoundsUtils::GetScreenBounds(const Camera& camera, const Bounds& box) {
    const Bounds projected = Project(camera, box);
    return Rect::FromMinMax(projected.Min(), projected.Max());
}

void BoundsUtils::MatchScreenRectPosition(Transform& transform, const Camera& camera, const Rect& target,
                                          const Bounds& box) {
    MoveBetween(transform, camera, GetScreenBounds(camera, box), target);
}

std::pair<Vector3, float> BoundsUtils::MatchScreenRect(Transform& transform, const Camera& camera, const Rect& target,
                                                       const Bounds& box, bool matchBothAxis) {
    const Rect current = GetScreenBounds(camera, box);
    PLIXLogger::LogWarning(ZoruvAROLogCategories::Utils, "TARGET = {0} ||| CURRENT = {1} ||| {2}", Describe(target),
                           Describe(current), Scenes::SecondsSinceLoad());
    const Vector2 ratios = target.Size() / current.Size();
    const float ratio = std::min(ratios.x, ratios.y);
    const Vector3 offset = MoveBetween(transform, camera, current, target);
    transform.SetLocalScale(transform.LocalScale() * (matchBothAxis ? Vector3(ratios, ratios.x) : Vector3(ratio)));
    return {offset, ratio};
}

void BoundsUtils::MatchPixelSize(Transform& transform, const Camera& camera, float pixelSize) {
    const Vector3 here = camera.WorldToScreenPoint(transform.Position());
    const Vector3 above = here + Axis::Up * pixelSize;
    transform.SetLocalScale(Vector3(glm::distance(camera.ScreenToWorldPoint(here), camera.ScreenToWorldPoint(above))));
}

Vector2 BoundsExtensions::ToCameraSpaceSize(const Bounds& box, const Camera& camera) {
    const Vector3 forward = camera.GetTransform().Forward();
    const int along = IsLargest(forward, 0) ? 0 : IsLargest(forward, 1) ? 1 : 2;
    const Vector3 size = box.Size();
    const int next = (along + 1) % 3, last = (along + 2) % 3;
    return IsLargest(camera.GetTransform().Up(), last) ? Vector2(size[next], size[last])
                                                       : Vector2(size[last], size[next]);
}

bool Utils::AreBoundsWithinFrustrum(const Bounds& box, const Camera& camera, float scale) {
    return std::ranges::all_of(Bounds{box.center, box.extents * scale}.Corners(), [&](const Vector3& corner) {
        const Vector3 p = camera.WorldToViewportPoint(corner);
        return p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > camera.nearClipPlane && p.z < camera.farClipPlane;
    });
}

Vector3 Utils::CalculatePosition(float angleXY, float angleXZ, float zoomDistance, const Vector3& center) {
    const float up = angleXY * DegToRad, round = angleXZ * DegToRad;
    return center +
           zoomDistance * Vector3(std::cos(up) * std::sin(round), std::sin(up), std::cos(up) * std::cos(round));
}

float Utils::GetBoundsDistance(const Bounds& box, Camera& camera, float targetXY, float targetXZ) {
    constexpr float TrialDistance = 20;
    Transform& transform = camera.GetTransform();
    const Pose before{transform.LocalPosition(), transform.LocalRotation()};
    transform.SetPosition(CalculatePosition(targetXY, targetXZ, TrialDistance, box.center));
    transform.LookAt(box.center);

    const Bounds seen = Project(camera, box);
    const Vector3 low = seen.Min(), high = seen.Max();
    const float diagonal = glm::distance(camera.ScreenToWorldPoint({low.x, high.y, low.z}),
                                         camera.ScreenToWorldPoint({high.x, low.y, low.z}));
    transform.SetLocalPosition(before.position);
    transform.SetLocalRotation(before.rotation);

    const float halfWidthAngle = std::atan(std::tan(camera.fieldOfView * DegToRad / 2) * camera.Aspect());
    return diagonal / 2 / std::tan(halfWidthAngle / 2);
}

float Utils::ComputeOrthoCameraBoundsDistance(const Bounds& box, const Camera& camera) {
    constexpr float Margin = 1.5f;
    return std::max(box.Size().x, box.Size().y) * Margin / std::sin(camera.fieldOfView * DegToRad / Margin);
}

}  // namespace PLIX
