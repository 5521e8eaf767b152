#include "engine/ui/layout/text_layout.h"

#include <algorithm>

namespace Kiro {

TextLayout::TextLayout(const Font& font, std::string_view text) {
    for (std::size_t first = 0; first < text.size();) {
        const std::size_t end = std::min(text.find('\n', first), text.size());
        const auto shaped = font.ShapeLine(text.substr(first, end - first));
        glyphs.insert(glyphs.end(), shaped.begin(), shaped.end());
        _paragraphEnds.push_back(glyphs.size());
        first = end + 1;
    }
}

void TextLayout::Break(float room) {
    lines.clear();
    breaksAWord = false;
    std::size_t first = 0;
    for (const std::size_t end : _paragraphEnds) {
        std::size_t lastChance = first;
        float width = 0;
        for (std::size_t i = first; i < end;) {
            const Font::Glyph& glyph = glyphs[i];
            width += glyph.advance;
            if (width <= room || glyph.firstByte == ' ' || i == first) {
                ++i;
                if (glyph.firstByte == ' ' || glyph.firstByte == '-') lastChance = i;
                continue;
            }
            breaksAWord |= lastChance == first;
            if (lastChance > first) i = lastChance;
            AddLine(first, i);
            first = lastChance = i;
            width = 0;
        }
        AddLine(first, end);
        first = end;
    }
}

void TextLayout::Balance() {
    const std::size_t count = lines.size();
    if (count <= _paragraphEnds.size() || breaksAWord) return;
    float enough = Width(), tooNarrow = enough / 2;
    for (int step = 0; step < 6; ++step) {
        const float room = (enough + tooNarrow) / 2;
        Break(room);
        (lines.size() == count && !breaksAWord ? enough : tooNarrow) = room;
    }
    Break(enough);
}

void TextLayout::AddLine(std::size_t first, std::size_t end) {
    while (end > first && glyphs[end - 1].firstByte == ' ') --end;
    float width = 0;
    for (std::size_t i = first; i < end; ++i) width += glyphs[i].advance;
    lines.push_back({first, end, width});
}

float TextLayout::Width() const { return lines.empty() ? 0 : std::ranges::max(lines, {}, &Line::width).width; }

}  // namespace Kiro
