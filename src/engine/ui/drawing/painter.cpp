/*
 * Builds the quads of one graphic. The constructor gathers what all of them share, such as tint,
 * matrix and clip. PaintShape cuts a shape into the pieces that have ink and hands them to Paint,
 * which cuts each piece to the clip, works out its coordinates and colours, and appends it to the
 * caller's list. Cutting is done in the graphic's own space, before the corners go to the world.
 */
#include "engine/ui/drawing/painter.h"

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

namespace Kiro {

namespace {

/// A smaller hollow, in pixels, is not worth seven more quads.
constexpr float SmallestHollow = 32;

bool HasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

// The blend is 0.5 at the centre of the frame. With direction (0, -1) it is 0 at the top edge and
// 1 at the bottom one. Dividing by |x| + |y| makes a slanted direction reach 0 and 1 just at
// opposite corners.
Color ColorAt(const Gradient& gradient, const Rect& frame, Vector2 point) {
    const float reach = std::abs(gradient.direction.x) + std::abs(gradient.direction.y);
    if (reach == 0 || !HasArea(frame)) return gradient.from;
    const float along = glm::dot((point - frame.Center()) / frame.Size(), gradient.direction) / reach;
    return LerpUnclamped(gradient.from, gradient.to, along + 0.5f);
}

}  // namespace

// `_pixelsPerUnit` is worked out from `_toWorld`, so `_toWorld` must stay declared before it.
Painter::Painter(std::vector<Quad>& quads, const Graphic& graphic, const Surroundings& around, float pixelsPerWorldUnit,
                 bool onScreenGrid)
    : _quads(quads),
      _material(graphic.material),
      _color(graphic.color * Color{around.brightness, around.brightness, around.brightness, around.groups.alpha}),
      _toWorld(graphic.GetTransform().LocalToWorld()),
      _pixelsPerUnit(glm::length(Vector3(_toWorld[1])) * pixelsPerWorldUnit) {
    // Feedback stays out of the pixel scale, so that a press does not ask for glyphs of every size on the way.
    if (around.feedback) {
        _toWorld = *around.feedback * _toWorld;
    } else if (onScreenGrid && Approximately(_toWorld[0].x, _pixelsPerUnit) &&
               Approximately(_toWorld[1].y, _pixelsPerUnit)) {
        // At scale 2, a graphic turned by 30 degrees has 1.73 on these axes in place of 2, and so
        // gets no pixel origin.
        _pixelOrigin = _toWorld[3];
    }

    if (!around.clip) return;
    // An empty clip hides everything, while no clip sets no limit. It stays empty when the matrix
    // has no inverse.
    _clip = Rect{};
    const glm::mat2 axes(_toWorld);
    if (!HasArea(*around.clip) || glm::determinant(axes) == 0) return;
    auto corners = CornersOf(*around.clip);
    for (Vector2& corner : corners) corner = glm::inverse(axes) * (corner - Vector2(_toWorld[3]));
    _clip = BoxAround(corners);
}

void Painter::Paint(const Brush& brush, const Rect& area, const Rect& uv) {
    const Rect shown = _clip ? area.Intersection(*_clip) : area;
    if (!HasArea(area) || !HasArea(shown)) return;

    // An area from x 0 to 100 that is cut at 25 starts at u 0.25, so cutting does not squeeze the
    // texture.
    const auto uvAt = [&](Vector2 point) { return uv.Min() + (point - area.Min()) / area.Size() * uv.Size(); };
    Quad quad{.style = {brush.texture, _material, brush.IsShaped(), brush.sweep < 1},
              .uv = Rect::FromMinMax(uvAt(shown.Min()), uvAt(shown.Max())),
              .inShape = Rect::FromMinMax(shown.Min() - brush.frame.Center(), shown.Max() - brush.frame.Center()),
              .halfSize = brush.frame.Size() * 0.5f,
              .shape = brush.shape,
              .sweep = brush.sweep};
    // A Round radius on a frame of 100 by 40 comes down to 20, which makes a pill.
    quad.shape.cornerRadius = std::min({brush.shape.cornerRadius, quad.halfSize.x, quad.halfSize.y});

    const auto corners = CornersOf(shown);
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = MultiplyPoint(_toWorld, {corners[i], 0});
        quad.colors[i] =
            Color32::From(brush.gradient ? _color * ColorAt(*brush.gradient, brush.frame, corners[i]) : _color);
    }
    _quads.push_back(std::move(quad));
}

void Painter::PaintShape(const Brush& brush, std::optional<Rect> window) {
    if (!HasArea(brush.frame)) return;
    const Shape& shape = brush.shape;
    // One more pixel, in the graphic's units, leaves room for the smoothed edge: 0.5 at 2 pixels
    // per unit.
    const float fringe = brush.IsShaped() ? shape.softness + 1 / _pixelsPerUnit : 0;
    const Rect outer = Insets::All(-fringe).Shrink(brush.frame);
    const auto paint = [&](const Rect& piece) { Paint(brush, window ? piece.Intersection(*window) : piece); };

    // A rounded corner reaches in by less than 0.3 of its radius.
    const float radius = std::min({shape.cornerRadius, brush.frame.width / 2, brush.frame.height / 2});
    const Rect hollow = Insets::All(shape.outline + fringe + 0.3f * radius).Shrink(brush.frame);
    if (shape.outline <= 0 || std::min(hollow.width, hollow.height) * _pixelsPerUnit < SmallestHollow) {
        return paint(outer);
    }
    // The pieces meet corner to corner, so that no crack opens between them when the graphic is turned.
    const Vector2 lines[] = {outer.Min(), hollow.Min(), hollow.Max(), outer.Max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            paint(Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}));
        }
    }
}

}  // namespace Kiro
