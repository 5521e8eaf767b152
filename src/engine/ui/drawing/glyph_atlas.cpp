#include "engine/ui/drawing/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/io/resources.h"

namespace Kiro {

namespace {
// Every new glyph uploads the whole page, so pages start small and grow only when the text needs it.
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
        _pixels.Paste(image, place.x + 1, place.y + 1);
        _changed = true;
        const auto side = float(_pixels.Width());
        entry = {_page, Rect::FromMinMax(corner - 1, corner - 1 + size),
                 Rect::FromMinMax(Vector2(place) / side, Vector2(place + size) / side)};
    }
    return _entries[font][key] = std::move(entry);
}

Vector2Int GlyphAtlas::Reserve(Vector2Int size) {
    if (_cursor.x + size.x > _pixels.Width()) _cursor = {0, _shelfTop};
    if (_cursor.y + size.y > _pixels.Height()) BeginPage();
    _shelfTop = std::max(_shelfTop, _cursor.y + size.y);
    return std::exchange(_cursor, {_cursor.x + size.x, _cursor.y});
}

void GlyphAtlas::BeginPage() {
    Commit();
    const int side = std::clamp(_pixels.Width() * 2, FirstSide, LargestSide);
    _pixels = Image(side, side, {255, 255, 255, 0});
    _page = std::make_shared<Texture>(1, 1, TextureFormat::Alpha8);
    _page->name = "Glyphs";
    _entries.clear();
    _cursor = {};
    _shelfTop = 0;
}

void GlyphAtlas::Commit() {
    if (std::exchange(_changed, false)) _page->SetImage(_pixels);
}

}  // namespace Kiro
