/*
 * Converts versions between dotted text and four parts, where -1 stands for a part that was not
 * given.
 */
#include "frame/application/version.h"

#include "frame/errors.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX {

std::optional<Version> Version::TryParse(std::string_view text) {
    const auto pieces = Utils::Split(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;
    Version version;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // An unreadable piece becomes -1 and fails the same test as a negative one, so "1.x" is
        // refused. "1.2" leaves {1, 2, -1, -1}, which ToString writes as "1.2" again.
        version.parts[i] = Utils::TryParseInt(pieces[i]).value_or(-1);
        if (version.parts[i] < 0) return std::nullopt;
    }
    return version;
}

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) return *version;
    throw FormatError(fmt::format("'{}' is not a version", text));
}

std::string Version::ToString() const {
    std::string text;
    for (const int part : parts) {
        if (part >= 0) text += (text.empty() ? "" : ".") + std::to_string(part);
    }
    return text;
}

}  // namespace PLIX
