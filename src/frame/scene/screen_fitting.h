#pragma once

#include <utility>

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "frame/namespaces.h"

/// Boxes as a camera sees them. Screen rectangles are in pixels from the bottom left.
namespace PLIX::BoundsUtils {

Rect GetScreenBounds(const Camera& camera, const Bounds& box);
/// Moves the transform so that `box`, which surrounds it, appears centred on `target`.
void MatchScreenRectPosition(Transform& transform, const Camera& camera, const Rect& target, const Bounds& box);
/// Also scales it to fit: evenly, or to fill the target on both axes. Returns the move and the even scale factor.
std::pair<Vector3, float> MatchScreenRect(Transform& transform, const Camera& camera, const Rect& target,
                                          const Bounds& box, bool matchBothAxis);
/// Scales the transform so that one of its units spans this many pixels.
void MatchPixelSize(Transform& transform, const Camera& camera, float pixelSize);

}  // namespace PLIX::BoundsUtils

namespace PLIX::BoundsExtensions {

/// The box's width and height for a camera that looks along the world axis nearest to its own.
Vector2 ToCameraSpaceSize(const Bounds& box, const Camera& camera);

}  // namespace PLIX::BoundsExtensions

namespace PLIX::Utils {

/// The box, scaled about its centre, lies strictly inside the view.
bool AreBoundsWithinFrustrum(const Bounds& box, const Camera& camera, float scale);
/// A point on a sphere round `center`: `angleXY` degrees up, and `angleXZ` degrees from +z towards +x.
Vector3 CalculatePosition(float angleXY, float angleXZ, float zoomDistance, const Vector3& center);
/// How far the camera must be to show the whole box from these angles. The camera is left where it was.
float GetBoundsDistance(const Bounds& box, Camera& camera, float targetXY, float targetXZ);
float ComputeOrthoCameraBoundsDistance(const Bounds& box, const Camera& camera);

}  // namespace PLIX::Utils
