#pragma once

#include "content/tool/geometry/curves.h"

/// The bodies that shapes are put together from. All have smooth normals and, but for the cloth, are closed.
namespace Content::Solids {

/// How a body runs around the y axis.
struct Girth {
    int sides = 0;     ///< 0 picks a number that suits the size.
    float square = 2;  ///< The exponent of the cross-section: 2 is round, 4 a rounded square.
    Vector2 ribs;      ///< The number of ribs, and their depth as a share of the radius.
};

Surface Box(Vector3 size, float radius);
Surface Ball(Vector3 size, Girth girth);
/// Turns a profile of (radius, y) around the y axis. An open profile must start and end on the axis.
Surface Lathe(const Outline& profile, Girth girth);
/// `tube` is the width and the height of its cross-section.
Surface Torus(float radius, Vector2 tube, Girth girth);
/// Gives a closed outline in the xy plane a depth, half of it to either side.
Surface Extrusion(Outline outline, float depth, float bevel);
/// A tube with round ends through points of (x, y, z, diameter). `flat` scales its thickness across the path's plane.
Surface Sweep(const std::vector<Vector4>& points, bool closed, float flat, int sides);
/// The upper part of a hollow ball, down to a rounded edge through points of (degrees from the front, y).
/// An edge that ends at 180 degrees or less is the same on both sides.
Surface Cap(Vector3 size, std::vector<Vector4> edge, float thickness, Girth girth);
/// An open sheet behind the y axis through rows of (y, half width, depth, degrees of arc), facing away from the axis.
/// `pleats` and `hem` are a number of waves and their height.
Surface Cloth(const std::vector<Vector4>& rows, Vector2 pleats, Vector2 hem);

}  // namespace Content::Solids
