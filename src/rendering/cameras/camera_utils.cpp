/*
 * Measures bricks and places a camera so that they fill its view. The visible bricks under an
 * object feed both measurements: a box in world space that gives the point to look at, and a size
 * in camera space that sets the orthographic zoom. ZoomFit handles perspective itself and hands
 * orthographic cameras on.
 */
#include "rendering/cameras/camera_utils.h"

#include <cmath>

#include "frame/rendering/device_utils.h"
#include "frame/scene/bounds.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZoruvARO {

std::vector<Ref<SceneBrick>> CameraUtils::VisibleBricks(const SceneObject& root) {
    auto bricks = root.GetComponentsInChildren<SceneBrick>();
    std::erase_if(bricks, [](const Ref<SceneBrick>& brick) { return !brick->IsVisible(); });
    return bricks;
}

Bounds CameraUtils::GetBounds(const SceneObject& root) {
    return BoundsUtils::GetBounds(VisibleBricks(root), BoundsUtils::BoundType::Vertex);
}

// Takes the box of the vertices in camera space. If that runs from (-2, -1) to (2, 3) and the root
// sits at (0, 0), the result is (4, 4, 0.5, 0.25). A flat or empty box gets an origin of 0, which
// avoids dividing by zero.
Vector4 CameraUtils::ComputeBrickSize(const Transform& cameraTransform, std::span<const Ref<SceneBrick>> bricks,
                                      const Transform& root) {
    const Matrix4 worldToCamera = cameraTransform.WorldToLocal();
    std::vector<Vector3> seen;
    for (const Ref<SceneBrick>& brick : bricks) {
        for (const Ref<Renderer>& renderer : brick->Renderers) {
            if (!renderer || !renderer->Owner().IsActive()) continue;
            const Matrix4 localToCamera = worldToCamera * renderer->GetTransform().LocalToWorld();
            for (const Vector3& vertex : BoundsUtils::LocalVertices(renderer->Owner())) {
                seen.push_back(MultiplyPoint(localToCamera, vertex));
            }
        }
    }
    const Bounds box = BoundsOf(seen);
    const Vector2 size = box.Size(), origin = MultiplyPoint(worldToCamera, root.Position()) - box.Min();
    return size.x > 0 && size.y > 0 ? Vector4(size, origin / size) : Vector4(size, 0, 0);
}

Vector4 CameraUtils::ComputeBrickSize(const Transform& cameraTransform, const SceneObject& root) {
    return ComputeBrickSize(cameraTransform, VisibleBricks(root), root.GetTransform());
}

void CameraUtils::SetCameraMode(Camera& camera, bool orthographic) {
    camera.orthographic = orthographic;
    if (!orthographic) camera.fieldOfView = SnapshotFieldOfView;
}

// The eye turns first, because the step back follows its new forward direction. A sphere of radius
// r touches the view cone at the distance r / sin(half the angle): about 6.74 r at
// SnapshotFieldOfView.
void CameraUtils::ZoomFit(Camera& camera, const SceneObject& root, float margin) {
    const Bounds bounds = GetBounds(root);
    if (camera.orthographic) return ZoomFitOrtho(camera, root, bounds, margin);
    Transform& eye = camera.GetTransform();
    eye.LookAt(bounds.center);
    eye.SetPosition(bounds.center -
                    eye.Forward() * glm::length(bounds.extents) / std::sin(camera.fieldOfView * DegToRad / 2));
}

void CameraUtils::ZoomFitOrtho(Camera& camera, const SceneObject& root, const Bounds& bounds, float margin) {
    Transform& eye = camera.GetTransform();
    const Vector2 size = ComputeBrickSize(eye, root);
    eye.SetPosition(bounds.center - eye.Forward() * 20.0f);
    eye.LookAt(bounds.center);
    // This is half the view's height, so a width counts only after division by the aspect ratio. A
    // size of 6 by 2 with aspect 2 and margin 0.2 gives max(2, 3) / 2 / 0.8 = 1.875. The margin
    // must stay below 1.
    camera.orthographicSize = std::max(size.y, size.x / DeviceUtils::GetAspectRatio()) / 2 / (1 - margin);
    camera.nearClipPlane = 0.0001f;
}

Rect CameraTricks::BoundsToViewPortBounds(const Bounds& bounds, const Camera& camera) {
    auto corners = bounds.Corners();
    // Every corner is projected, since after a rotation or in perspective any of them can be the
    // outermost.
    for (Vector3& corner : corners) corner = camera.WorldToViewportPoint(corner);
    const Bounds projected = BoundsOf(corners);
    return Rect::FromMinMax(projected.Min(), projected.Max());
}

}  // namespace PLIX::ZoruvARO
