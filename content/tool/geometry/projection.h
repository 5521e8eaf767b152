#pragma once

#include "content/tool/geometry/surface.h"

namespace Content {

/// Throws a picture along the -z of its frame, in which the picture spans -0.5 to 0.5 in x and y.
struct Projector {
    Matrix4 frame;

    /// Gives every vertex its place in the picture.
    void Map(Surface& surface) const;
    /// The pieces of `target` that the picture falls on: they face the projector and lie in front of its origin.
    Surface Print(Surface target) const;
    /// Maps the side that faces the projector, and sends the other to the picture's top left corner.
    void PaintFront(Surface& surface) const;
    /// Wraps the picture once around the frame's y axis, with its middle at the front.
    void PaintAround(Surface& surface) const;
};

}  // namespace Content
