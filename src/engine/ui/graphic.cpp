/*
 * Paints the two kinds of image through a Painter and finds the material that graphics share.
 * UiImage settles its frame and how much of it is filled, then cuts a sprite into nine cells or
 * leaves a plain shape to PaintShape. RawImage paints its whole rectangle at once.
 */
#include "engine/ui/graphic.h"

#include "engine/io/resources.h"
#include "engine/ui/drawing/painter.h"

namespace Kiro {

namespace {

// A sprite with 200 pixels per unit gets borders half as many units wide as they have pixels.
constexpr float ReferencePixelsPerUnit = 100;

// A shape of 200 by 100 in a room of 100 by 100 is scaled by 0.5 and centred as 100 by 50. Both
// sides of `shape` must be above 0.
Rect FitInside(const Rect& room, Vector2 shape) {
    const Vector2 half = shape * std::min(room.width / shape.x, room.height / shape.y) * 0.5f;
    return Rect::FromMinMax(room.Center() - half, room.Center() + half);
}

/// The four lines that cut a rectangle into nine, each as an x and a y.
std::array<Vector2, 4> SliceLines(const Rect& rect, Vector2 lowBorder, Vector2 highBorder) {
    return {rect.Min(), rect.Min() + lowBorder, rect.Max() - highBorder, rect.Max()};
}

void PaintSprite(Painter& painter, const Brush& brush, const Sprite& sprite, const Rect& window) {
    const Vector2 low(sprite.border.x, sprite.border.y), high(sprite.border.z, sprite.border.w);
    // Borders that would meet shrink together, so that corners keep their shape.
    const Vector2 room = brush.frame.Size() / glm::max(low + high, Vector2(1e-6f));
    // Borders of 20 and 20 pixels in a frame 30 units wide give a room of 0.75, so each becomes 15
    // wide. One scale serves both directions.
    const float scale = std::min({ReferencePixelsPerUnit / sprite.pixelsPerUnit, room.x, room.y});
    const auto places = SliceLines(brush.frame, low * scale, high * scale);
    const auto texels = SliceLines(sprite.rect, low, high);
    const Vector2 textureSize(sprite.texture->Width(), sprite.texture->Height());

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vector2, 4>& lines) {
                return Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            const Rect place = cell(places), source = cell(texels), shown = place.Intersection(window);
            // Cells of a missing border end here too, before their size of 0 is divided by.
            if (shown.width <= 0 || shown.height <= 0) continue;
            const auto uvAt = [&](Vector2 point) {
                return (source.Min() + (point - place.Min()) / place.Size() * source.Size()) / textureSize;
            };
            // The texture coordinates come from the whole cell, so a partly filled image is
            // uncovered, not squeezed.
            painter.Paint(brush, shown, Rect::FromMinMax(uvAt(shown.Min()), uvAt(shown.Max())));
        }
    }
}

}  // namespace

std::shared_ptr<Material> Graphic::StandardMaterial() {
    if (auto standard = Resources::Load<Material>("Interface/Standard")) return standard;
    throw std::runtime_error("The interface's material is missing from the resources");
}

void UiImage::Paint(Painter& painter, const Rect& rect) const {
    const float amount = Clamp01(fillAmount);
    if (amount == 0) return;
    const Sprite* shown = overrideSprite ? overrideSprite.get() : sprite.get();
    const Brush brush{.texture = shown ? shown->texture : nullptr,
                      .frame = shown && preserveAspect ? FitInside(rect, shown->rect.Size()) : rect,
                      .shape = shape,
                      .gradient = gradient,
                      .sweep = fillMethod == FillMethod::Radial ? amount : 1};

    // Position stays and size shrinks, so an amount of 0.25 on a width of 200 shows the 50 units
    // at the left.
    Rect filled = brush.frame;
    if (fillMethod == FillMethod::Horizontal) filled.width *= amount;
    if (fillMethod == FillMethod::Vertical) filled.height *= amount;

    if (brush.texture) {
        PaintSprite(painter, brush, *shown, filled);
    } else if (shape.cornerRadius > 0 && shape.outline <= 0) {
        // A rounded bar keeps a rounded end while it grows.
        painter.PaintShape({nullptr, filled, shape, gradient, brush.sweep});
    } else {
        // The frame stays whole here, so the shape and its gradient keep their full size and the
        // window only cuts them.
        painter.PaintShape(brush, filled == brush.frame ? std::nullopt : std::optional(filled));
    }
}

void RawImage::OnDisable() {
    // The cast gives null for no texture as well as for another kind of source, and both are left
    // alone.
    if (const auto* picture = dynamic_cast<const Texture*>(texture.get())) picture->LeaveGpuSoon();
}

void RawImage::Paint(Painter& painter, const Rect& rect) const {
    painter.Paint({.texture = texture, .frame = rect, .shape = shape}, rect, uvRect);
}

}  // namespace Kiro
