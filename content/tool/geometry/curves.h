#pragma once

#include "content/tool/geometry/surface.h"

namespace Content {

/// A curve through the points, `steps` samples to a span. Distances are measured in xyz; w is carried along.
std::vector<Vector4> Spline(const std::vector<Vector4>& points, bool closed, int steps);

/// A flat figure: a polygon with rounded corners, or a smooth curve through its corners.
struct Outline {
    std::vector<Vector4> corners;  ///< x, y and the radius of the rounding.
    bool closed = true;
    bool smooth = false;

    /// Positive when the corners run counter-clockwise.
    float Area() const;
    /// Points along the outline, moved `inset` towards its left side. Every inset gives the same number of points.
    std::vector<Vector2> Trace(float inset = 0) const;
};

/// Cuts a counter-clockwise polygon, convex or not, into triangles.
std::vector<Triangle> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace Content
