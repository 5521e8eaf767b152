#include "engine/math/color.h"

#include <charconv>

namespace Kiro {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t digits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
    return text.size() == 7 ? FromHex(digits) : FromHex(digits >> 8, float(digits & 255) / 255);
}

}  // namespace Kiro
