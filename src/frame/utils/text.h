#pragma once

#include <fmt/core.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/namespaces.h"

// All text is UTF-8.

namespace PLIX {

/// Keys and values in the order in which they were added.
using TextPairs = std::vector<std::pair<std::string, std::string>>;

namespace Utils {

/// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
/// ASCII letters only, which is all that ids and keywords hold.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string ReplaceAll(std::string text, std::string_view part, std::string_view replacement);
/// Whether every byte belongs to a well-formed UTF-8 character (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
/// The text with each byte that belongs to no well-formed character replaced by U+FFFD, and the rest as it was.
std::string RepairUtf8(std::string_view text);

bool ConvertStringToBool(std::string_view text);
/// Drops the first and the last character.
std::string SubstringNoQuotes(std::string_view text);

/// A flat JSON object of texts for the host; the empty text when there are no pairs.
std::string PackDictionaryToString(const TextPairs& pairs);
std::string PackDictionaryToString(std::span<const std::string> keys, std::span<const std::string> values);
/// A later key overwrites an equal earlier one. Lists of different lengths give nothing.
TextPairs PackToDictionary(std::span<const std::string> keys, std::span<const std::string> values);
inline TextPairs PairToDictionary(std::string key, std::string value) { return {{std::move(key), std::move(value)}}; }

/// Joins with exactly one "/"; an empty side gives the other as it is.
std::string UrlCombine(std::string_view a, std::string_view b);

}  // namespace Utils

namespace UriExtensions {
std::string Append(std::string_view address, std::initializer_list<std::string_view> paths);
}

namespace StringExtensions {

/// Throws ArgumentError for the empty text.
std::string FirstCharToUpper(std::string_view input);
/// What stands before the first `stopAt`; empty when there is none.
std::string GetUntilOrEmpty(std::string_view text, std::string_view stopAt);
bool IsCommonPartName(std::string_view name);
std::string ToValidFileName(std::string text);
/// A node name that modelling tools accept: no accents, no leading digit, only letters, digits, "_" and inner ":".
std::string ToMayaCompatibleName(std::string_view name);
/// The first `maxLength` characters.
std::string Truncate(std::string_view text, int maxLength);

}  // namespace StringExtensions

namespace OtherExtensions {
std::string FormatInvariant(std::string_view format, const auto&... args) {
    return fmt::vformat(format, fmt::make_format_args(args...));
}
}  // namespace OtherExtensions

}  // namespace PLIX
