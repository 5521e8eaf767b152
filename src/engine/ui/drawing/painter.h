#pragma once

#include "engine/ui/drawing/canvas_mesh.h"
#include "engine/ui/drawing/canvas_walk.h"

namespace Kiro {

struct Brush {
    std::shared_ptr<TextureSource> texture;
    Rect frame;  ///< What the shape and the gradient span.
    Shape shape;
    std::optional<Gradient> gradient;
    float sweep = 1;  ///< The share of a turn that shows, clockwise from the top.

    bool IsShaped() const { return shape != Shape{} || sweep < 1; }
};

/// Turns what one graphic paints, in its own space, into clipped quads in the world.
class Painter {
public:
    /// On a canvas that is `onScreenGrid`, world positions are pixels.
    Painter(std::vector<Quad>& quads, const Graphic& graphic, const Surroundings& around, float pixelsPerWorldUnit,
            bool onScreenGrid);

    /// Paints `area`, which shows `uv` of the brush's texture.
    void Paint(const Brush& brush, const Rect& area, const Rect& uv = {0, 0, 1, 1});
    /// Paints as much of an untextured shape as lies in `window`, with its soft edge and without its hollow.
    void PaintShape(const Brush& brush, std::optional<Rect> window = {});

    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// Where on the screen the graphic's origin is, when its axes run along the pixels at one scale.
    std::optional<Vector2> PixelOrigin() const { return _pixelOrigin; }

private:
    std::vector<Quad>& _quads;
    std::shared_ptr<Material> _material;
    Color _color;
    Matrix4 _toWorld;
    std::optional<Rect> _clip;
    float _pixelsPerUnit;
    std::optional<Vector2> _pixelOrigin;
};

}  // namespace Kiro
