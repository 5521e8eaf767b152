#pragma once

#include "engine/ui/graphic.h"

namespace Kiro {

class Font;
struct TextLayout;

enum class FontWeight { Regular, SemiBold, Bold, ExtraBold };

/// UTF-8 text, drawn from glyphs of the size that it has on the screen. It lets the pointer through by default.
class Label final : public Graphic {
public:
    std::string text;
    float fontSize = 20;
    FontWeight weight = FontWeight::SemiBold;
    std::shared_ptr<Font> font;  ///< In place of Inter at `weight`; see Resources::Load.
    Vector2 alignment = Anchor::Center;
    float lineSpacing = 1.25f;  ///< In font sizes.
    /// Breaks lines at spaces and after hyphens, and inside a word only when it fits no line.
    bool wraps = true;
    /// Text that would overflow, or break inside a word, gets smaller, down to `minFontSize`.
    bool shrinksToFit = true;
    float minFontSize = 6;

    explicit Label(std::string initialText = {}) : text(std::move(initialText)) { blocksPointer = false; }

    /// The room that the text takes at `fontSize`: in the rectangle's width when it wraps.
    Vector2 PreferredSize() const;
    /// As laid out in the rectangle now.
    float FittedFontSize() const { return Fitted().fontSize; }
    int LineCount() const;
    bool Overflows() const;

    void Paint(Painter& painter, const Rect& rect) const override;

private:
    /// What a layout was made from.
    struct Request {
        std::string text;
        std::shared_ptr<Font> font;
        Vector2 room;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0;
        bool wraps = false;

        bool operator==(const Request&) const = default;
    };
    struct Cached {
        Request request;
        std::shared_ptr<const TextLayout> layout;
        float fontSize = 0;
    };

    const Cached& Fitted() const;
    const Cached& LayOut(Cached& cache, Vector2 room, float smallest) const;

    mutable Cached _fitted;
    mutable Cached _preferred;
};

}  // namespace Kiro
