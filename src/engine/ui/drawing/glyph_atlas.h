#pragma once

#include <map>

#include "engine/graphics/texture.h"
#include "engine/ui/drawing/font.h"

namespace Kiro {

/// The glyphs in use, each at the size that it is drawn at. When the page is full a new one is begun; the old one lives
/// for as long as some canvas shows it.
class GlyphAtlas {
public:
    static constexpr float LargestSize = 256;
    /// A glyph is kept for this many places of the pen within a pixel.
    static constexpr int Phases = 3;

    struct Entry {
        std::shared_ptr<Texture> page;
        Rect pixels;  ///< From the pen. Empty for a glyph without ink.
        Rect uv;
    };

    /// It is kept among the resources, so it ends with the engine.
    static GlyphAtlas& Shared();
    static std::shared_ptr<GlyphAtlas> LoadResource(std::string_view) { return std::make_shared<GlyphAtlas>(); }

    /// Good until the next call.
    const Entry& Find(const std::shared_ptr<Font>& font, std::uint32_t glyph, float pixelSize, int phase);
    /// The page that new glyphs go to; null before the first.
    const std::shared_ptr<Texture>& Page() const { return _page; }

private:
    using Key = std::tuple<std::uint32_t, float, int>;

    /// The lower left corner of free room.
    Vector2Int Reserve(Vector2Int size);
    void BeginPage();

    std::map<std::shared_ptr<Font>, std::map<Key, Entry>> _entries;
    /// Its pixels are the only copy: glyphs are pasted straight into them.
    std::shared_ptr<Texture> _page;
    Vector2Int _cursor;
    int _shelfTop = 0;
};

}  // namespace Kiro
