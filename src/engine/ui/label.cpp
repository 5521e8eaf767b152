/*
 * Lays text out for a rectangle and paints it glyph by glyph. LayOut looks for the size and keeps
 * its result until the request changes; Fitted serves painting, the line count and the overflow
 * test, while PreferredSize has its own cache, since it asks with other limits. Widths in a layout
 * are shares of the font size, so one layout can be broken again at each size tried.
 */
#include "engine/ui/label.h"

#include <cmath>
#include <limits>

#include "engine/io/resources.h"
#include "engine/ui/drawing/glyph_atlas.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/layout/text_layout.h"

namespace Kiro {

namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
constexpr float ShrinkStep = 0.96f;
/// Lets text fit a rectangle that was sized to it, whatever the rounding.
constexpr float Tolerance = 1.0001f;

std::shared_ptr<Font> Inter(FontWeight weight) {
    // In the order of FontWeight, whose value is the index.
    constexpr std::string_view paths[] = {"Fonts/Inter-Regular", "Fonts/Inter-SemiBold", "Fonts/Inter-Bold",
                                          "Fonts/Inter-ExtraBold"};
    if (auto font = Resources::Load<Font>(paths[int(weight)])) return font;
    throw std::runtime_error(std::string(paths[int(weight)]) + " is missing from the resources");
}

/// A side without length sets no limit.
Vector2 RoomIn(Vector2 size) { return {size.x > 0 ? size.x : Unlimited, size.y > 0 ? size.y : Unlimited}; }

// The last line counts as 1, without its spacing: three lines at a spacing of 1.2 are 3.4 font
// sizes high.
bool Fits(const TextLayout& layout, float size, float lineSpacing, Vector2 room) {
    const float height = float(std::ssize(layout.lines) - 1) * lineSpacing + 1;
    return layout.Width() * size <= room.x * Tolerance && height * size <= room.y * Tolerance;
}

}  // namespace

const Label::Cached& Label::LayOut(Cached& cache, Vector2 room, float smallest) const {
    // With a smallest size of 0, text that never fits would be shrunk on and on.
    Request request{text, font ? font : Inter(weight), room, fontSize, std::max(smallest, 1e-3f), lineSpacing, wraps};
    if (cache.layout && request == cache.request) return cache;

    auto layout = std::make_shared<TextLayout>(*request.font, text);
    float size = fontSize;
    for (;; size = std::max(size * ShrinkStep, request.minFontSize)) {
        layout->Break(wraps ? room.x * Tolerance / size : Unlimited);
        // The smallest size is taken even if the text does not fit it. When `smallest` equals the
        // font size, the first round is the last.
        if (!(size > request.minFontSize) || (!layout->breaksAWord && Fits(*layout, size, lineSpacing, room))) break;
    }
    layout->Balance();
    return cache = {std::move(request), std::move(layout), size};
}

const Label::Cached& Label::Fitted() const {
    return LayOut(_fitted, RoomIn(GetRectTransform().Size()), shrinksToFit ? minFontSize : fontSize);
}

Vector2 Label::PreferredSize() const {
    // Only the width limits this layout, and the size never shrinks, so the result does not depend
    // on the present height.
    const TextLayout& layout = *LayOut(_preferred, RoomIn({GetRectTransform().Size().x, 0}), fontSize).layout;
    return Vector2(layout.Width(), float(layout.lines.size()) * lineSpacing) * fontSize;
}

int Label::LineCount() const { return int(Fitted().layout->lines.size()); }

bool Label::Overflows() const {
    const Cached& fitted = Fitted();
    return !Fits(*fitted.layout, fitted.fontSize, lineSpacing, fitted.request.room);
}

void Label::Paint(Painter& painter, const Rect& rect) const {
    const auto& [request, layout, size] = Fitted();
    const auto origin = painter.PixelOrigin();
    const float pixelsPerUnit = painter.PixelsPerUnit();

    // Off the pixel grid, glyphs of up to twice the size filter down cleanly. The coarse steps there keep a zoom from
    // asking for new glyphs in every frame.
    const float wanted = size * pixelsPerUnit;
    if (!(wanted >= 1)) return;
    const bool snaps = origin && wanted <= GlyphAtlas::LargestSize;
    // On the grid, 17.3 becomes 17.5. Off it, sizes go in steps of the square root of 2 and lie
    // above the wanted one: 20 gives 32, and 30 gives about 45.
    const float rasterSize =
        snaps ? std::round(wanted * 2) / 2
              : std::min(std::exp2(std::floor(std::log2(wanted) * 2) / 2 + 1), GlyphAtlas::LargestSize);
    // On the grid, one texel covers exactly one pixel, even where the raster size was rounded.
    const float unitsPerTexel = snaps ? 1 / pixelsPerUnit : size / rasterSize;
    const auto snapped = [&](Vector2 point) {
        return snaps ? (glm::round(point * pixelsPerUnit + *origin) - *origin) / pixelsPerUnit : point;
    };

    // Capitals sit in the middle of their line, so that a centred word looks centred.
    const float lineHeight = size * lineSpacing;
    // An alignment of 1 puts the first line at the top of the rectangle, and 0 puts the last one
    // at the bottom.
    const float top = rect.Max().y - (rect.height - float(layout->lines.size()) * lineHeight) * (1 - alignment.y);
    float baseline = top - (lineHeight + size * request.font->CapHeight()) / 2;

    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (const TextLayout::Line& line : layout->lines) {
        const Vector2 start = snapped({rect.x + (rect.width - line.width * size) * alignment.x, baseline});
        float advance = 0;
        for (const Font::Glyph& glyph : std::span(layout->glyphs).subspan(line.first, line.end - line.first)) {
            Vector2 pen = (Vector2(advance, 0) + glyph.offset) * size / unitsPerTexel;
            advance += glyph.advance;
            int phase = 0;
            if (snaps) {
                // A pen at 4.4 becomes 13 thirds: pixel 4 and phase 1. Rounding down keeps the
                // phase from 0 to 2 left of the start as well: -1 third is pixel -1 and phase 2.
                const float steps = std::round(pen.x * GlyphAtlas::Phases);
                pen = {std::floor(steps / GlyphAtlas::Phases), std::round(pen.y)};
                phase = int(steps - pen.x * GlyphAtlas::Phases);
            }
            const auto& [page, pixels, uv] = atlas.Find(request.font, glyph.id, rasterSize, phase);
            // A glyph without ink has an empty rectangle, which Paint drops; its advance has
            // already been counted.
            painter.Paint({page},
                          Rect::FromMinMax(start + (pen + pixels.Min()) * unitsPerTexel,
                                           start + (pen + pixels.Max()) * unitsPerTexel),
                          uv);
        }
        baseline -= lineHeight;
    }
}

}  // namespace Kiro
