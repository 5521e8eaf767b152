#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/image.h"

namespace Kiro {

/// An outline font. Lengths are in font sizes unless they are called pixels.
class Font {
public:
    struct Glyph {
        std::uint32_t id;
        char firstByte;  ///< Of the text that it stands for.
        float advance;
        Vector2 offset;
    };

    struct Bitmap {
        Image image;        ///< White, with the coverage as alpha.
        Vector2Int corner;  ///< From the pen to the lower left, in pixels.
    };

    /// For Resources::Load: an .otf or .ttf file.
    static std::shared_ptr<Font> LoadResource(std::string_view path);

    Font(const Font&) = delete;
    ~Font();

    /// One line of UTF-8, with kerning and ligatures.
    std::vector<Glyph> ShapeLine(std::string_view text) const;
    /// With the pen `shift` pixels to the right of a pixel's edge.
    Bitmap Rasterise(std::uint32_t glyph, float pixelSize, float shift) const;
    float CapHeight() const { return _capHeight; }

private:
    struct Faces;

    Font();

    std::unique_ptr<Faces> _faces;
    float _capHeight = 0.72f;
};

}  // namespace Kiro
