/*
 * Turns text into an enumeration value through a table of members, combining names joined by
 * commas bit by bit.
 */
#include "frame/enums.h"

#include <algorithm>

#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX {

int EnumDetail::Parse(std::span<const EnumMember> members, std::string_view text) {
    if (const auto number = Utils::TryParseInt(text)) return *number;
    int combined = 0;
    for (const std::string& piece : Utils::Split(text, ',')) {
        const auto member = std::ranges::find_if(members, [&](const EnumMember& candidate) {
            return Utils::EqualsIgnoringCase(candidate.name, Utils::Trim(piece));
        });
        // One unknown name gives 0 for the whole text, whereas known names worth 1 and 4 give 5.
        if (member == members.end()) return 0;
        combined |= member->value;
    }
    return combined;
}

}  // namespace PLIX
