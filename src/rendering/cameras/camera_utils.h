#pragma once

#include <span>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

class SceneBrick;

/// Framing bricks with a camera. Of the bricks under an object, only the active and visible ones count.
namespace CameraUtils {

/// Of snapshots and thumbnails in perspective, in degrees.
inline constexpr float SnapshotFieldOfView = 17.06101f;

std::vector<Ref<SceneBrick>> VisibleBricks(const SceneObject& root);
/// Tight around the vertices.
Bounds GetBounds(const SceneObject& root);

/// Width and height of the bricks as the camera sees them, then where the root's origin lies within those, in 0..1.
Vector4 ComputeBrickSize(const Transform& cameraTransform, std::span<const Ref<SceneBrick>> bricks,
                         const Transform& root);
Vector4 ComputeBrickSize(const Transform& cameraTransform, const SceneObject& root);

void SetCameraMode(Camera& camera, bool orthographic);
/// `margin` is the share of an orthographic view that stays free. In perspective, the sphere around the bricks fits.
void ZoomFit(Camera& camera, const SceneObject& root, float margin);
void ZoomFitOrtho(Camera& camera, const SceneObject& root, const Bounds& bounds, float margin);

}  // namespace CameraUtils

namespace CameraTricks {
/// Around the corners of the box, in viewport coordinates.
Rect BoundsToViewPortBounds(const Bounds& bounds, const Camera& camera);
}  // namespace CameraTricks

}  // namespace PLIX::ZoruvARO
