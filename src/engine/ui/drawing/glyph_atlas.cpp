#include "engine/ui/drawing/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/io/resources.h"

namespace Kiro {

namespace {
// Every new glyph uploads the whole page at the next draw, so pages start small and grow only when the text needs it.
constexpr int FirstSide = 512;
constexpr int LargestSide = 2048;
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() { return *Resources::Load<GlyphAtlas>("Interface/Glyphs"); }

const GlyphAtlas::Entry& GlyphAtlas::Find(const std::shared_ptr<Font>& font, std::uint32_t glyph, float pixelSize,
                                          int phase) {
    const Key key{glyph, pixelSize, phase};
    auto& known = _entries[font];
    if (const auto found = known.find(key); found != known.end()) return found->second;

    Entry entry;
    const auto [image, corner] = font->Rasterise(glyph, pixelSize, float(phase) / Phases);
    // A clear border lets the edge fade out when the glyph does not land on whole pixels.
    const Vector2Int size(image.Width() + 2, image.Height() + 2);
    if (!image.IsEmpty() && std::max(size.x, size.y) <= FirstSide) {
        const Vector2Int place = Reserve(size);
        _page->EditImage().Paste(image, place.x + 1, place.y + 1);
        const auto side = float(_page->Width());
        entry = {_page, Rect::FromMinMax(corner - 1, corner - 1 + size),
                 Rect::FromMinMax(Vector2(place) / side, Vector2(place + size) / side)};
    }
    return _entries[font][key] = std::move(entry);
}

Vector2Int GlyphAtlas::Reserve(Vector2Int size) {
    const int side = _page ? _page->Width() : 0;
    if (_cursor.x + size.x > side) _cursor = {0, _shelfTop};
    if (_cursor.y + size.y > side) BeginPage();
    _shelfTop = std::max(_shelfTop, _cursor.y + size.y);
    return std::exchange(_cursor, {_cursor.x + size.x, _cursor.y});
}

void GlyphAtlas::BeginPage() {
    const int side = std::clamp(_page ? _page->Width() * 2 : 0, FirstSide, LargestSide);
    _page = std::make_shared<Texture>(Image(side, side, {255, 255, 255, 0}), TextureFormat::Alpha8, false);
    _page->name = "Glyphs";
    _entries.clear();
    _cursor = {};
    _shelfTop = 0;
}

}  // namespace Kiro
