#pragma once

#include "engine/ui/drawing/font.h"

namespace Kiro {

/// Shaped text, broken into lines. Lengths are in font sizes, so one shaping serves every size.
struct TextLayout {
    struct Line {
        std::size_t first, end;  ///< Of the glyphs.
        float width;
    };

    std::vector<Font::Glyph> glyphs;
    std::vector<Line> lines;
    bool breaksAWord = false;

    TextLayout(const Font& font, std::string_view text);

    /// Fills each line as far as it goes. Spaces at a break belong to neither line.
    void Break(float room);
    /// Evens out the lines without adding one, so that no word is left alone on the last.
    void Balance();
    float Width() const;

private:
    void AddLine(std::size_t first, std::size_t end);

    std::vector<std::size_t> _paragraphEnds;
};

}  // namespace Kiro
