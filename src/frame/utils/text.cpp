/*
 * Trims, splits, compares, checks, repairs and joins UTF-8 text, packs pairs as JSON and adjusts
 * names. Work on ASCII alone is done on the bytes, which cannot cut into a longer character
 * because all bytes of one are 0x80 or above. Work on whole characters goes through Decode to
 * UTF-32 and back through Encode, with utf8proc supplying categories, case and normal forms. On
 * that path malformed bytes come out as U+FFFD. No state is kept between calls.
 */
#include "frame/utils/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "frame/errors.h"

namespace PLIX {

namespace {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 'a' - 'A') : c; }

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // If the text holds nothing but these characters the search gives npos, on which substr would
    // throw; min turns it into the end, and so into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // When there is nothing to keep, npos + 1 wraps to 0 and the view is empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

const utf8proc_uint8_t* Octets(std::string_view text) { return reinterpret_cast<const utf8proc_uint8_t*>(text.data()); }

/// A byte that belongs to no character becomes U+FFFD.
std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto length = utf8proc_iterate(Octets(text), std::ssize(text), &character);
        characters += length > 0 ? char32_t(character) : U'\uFFFD';
        text.remove_prefix(length > 0 ? length : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        utf8proc_uint8_t octets[4];
        text.append(octets, octets + utf8proc_encode_char(utf8proc_int32_t(character), octets));
    }
    return text;
}

std::u32string Normalize(std::u32string_view characters, utf8proc_option_t form) {
    const std::string text = Encode(characters);
    utf8proc_uint8_t* result = nullptr;
    const auto length = utf8proc_map(Octets(text), std::ssize(text), &result, form);
    // utf8proc_map hands over a buffer from malloc, so it is released with free, once Decode has
    // copied it.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(result, std::free);
    if (length < 0) throw FormatError(utf8proc_errmsg(length));
    return Decode({reinterpret_cast<const char*>(result), std::size_t(length)});
}

utf8proc_category_t CategoryOf(char32_t character) { return utf8proc_category(utf8proc_int32_t(character)); }

bool IsLetterOrDigit(char32_t character) {
    const auto category = CategoryOf(character);
    // Relies on the enum listing the letter categories side by side from LU to LO. Only decimal
    // digits count, so "²" is neither letter nor digit.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

std::string Quoted(const std::string& text) {
    // By default dump throws on bytes that are not UTF-8; this handler writes U+FFFD for them.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

namespace Utils {

bool IsValidUtf8(std::string_view text) {
    for (utf8proc_int32_t character = 0; !text.empty();) {
        // Most of a document is ASCII, which is valid by itself; eight bytes of it are passed over at a time.
        if (std::uint64_t eight = 0; text.size() >= sizeof eight) {
            std::memcpy(&eight, text.data(), sizeof eight);
            // The mask picks the top bit of each of the eight bytes. If one is set, a single
            // character is checked below, and the next round tries eight bytes again.
            if (!(eight & 0x8080808080808080u)) {
                text.remove_prefix(sizeof eight);
                continue;
            }
        }
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const auto length = utf8proc_iterate(Octets(text), std::ssize(text), &character);
        if (length <= 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (utf8proc_int32_t character = 0; !text.empty();) {
        const auto length = utf8proc_iterate(Octets(text), std::ssize(text), &character);
        repaired.append(length > 0 ? text.substr(0, length) : "\xEF\xBF\xBD");
        text.remove_prefix(length > 0 ? length : 1);
    }
    return repaired;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        // This must come before the prefix is removed: npos + 1 wraps to 0, and the loop would not
        // end.
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    return TrimEnd(TrimStart(text, blanks), blanks);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

std::string ReplaceAll(std::string text, std::string_view part, std::string_view replacement) {
    // An empty part is found at every position, so the loop below would not end.
    if (part.empty()) return text;
    // The search goes on behind the replacement, so replacing "a" by "aa" comes to an end and
    // inserted text is not replaced again.
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + replacement.size())) {
        text.replace(at, part.size(), replacement);
    }
    return text;
}

bool ConvertStringToBool(std::string_view text) { return EqualsIgnoringCase(text, "true"); }

std::string SubstringNoQuotes(std::string_view text) {
    if (text.size() < 2) throw ArgumentError("The text is too short to have quotes");
    return std::string(text.substr(1, text.size() - 2));
}

std::string PackDictionaryToString(const TextPairs& pairs) {
    std::string text;
    // The text is empty only before the first pair, which therefore opens the brace; later ones
    // add a comma. Equal keys are both written.
    for (const auto& [key, value] : pairs) text += (text.empty() ? "{" : ",") + Quoted(key) + ":" + Quoted(value);
    return text.empty() ? text : text + "}";
}

std::string PackDictionaryToString(std::span<const std::string> keys, std::span<const std::string> values) {
    if (values.size() < keys.size()) throw ArgumentError("There are fewer values than keys");
    TextPairs pairs;
    for (std::size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(keys[i], values[i]);
    return PackDictionaryToString(pairs);
}

TextPairs PackToDictionary(std::span<const std::string> keys, std::span<const std::string> values) {
    TextPairs pairs;
    if (keys.size() != values.size()) return pairs;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An overwritten key keeps its first place: a=1, b=2, a=3 gives a=3, b=2.
        const auto known = std::ranges::find(pairs, keys[i], &TextPairs::value_type::first);
        (known != pairs.end() ? *known : pairs.emplace_back()) = {keys[i], values[i]};
    }
    return pairs;
}

std::string UrlCombine(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return std::string(a.empty() ? b : a);
    // Any run of slashes or backslashes at the seam is dropped, so "a//" and "/b" give "a/b";
    // those further inside stay.
    return fmt::format("{}/{}", TrimEnd(a, "/\\"), TrimStart(b, "/\\"));
}

}  // namespace Utils

std::string UriExtensions::Append(std::string_view address, std::initializer_list<std::string_view> paths) {
    std::string joined(address);
    // Each path is joined to the result so far. An empty path leaves a "/" at the end, which the
    // next path's round trims again.
    for (const std::string_view path : paths) joined = fmt::format("{}/{}", TrimEnd(joined, "/"), TrimStart(path, "/"));
    return joined;
}

namespace StringExtensions {

std::string FirstCharToUpper(std::string_view input) {
    if (input.empty()) throw ArgumentError("input cannot be empty");
    std::u32string characters = Decode(input);
    // A text that is not empty decodes to at least one character, so index 0 exists.
    characters[0] = char32_t(utf8proc_toupper(utf8proc_int32_t(characters[0])));
    return Encode(characters);
}

std::string GetUntilOrEmpty(std::string_view text, std::string_view stopAt) {
    const std::size_t stop = text.find(stopAt);
    // npos has to be caught, because substr would then return the whole text.
    return Utils::Trim(text).empty() || stop == text.npos ? std::string() : std::string(text.substr(0, stop));
}

bool IsCommonPartName(std::string_view name) { return name.ends_with("knobs") || name.ends_with("tubespins"); }

std::string ToValidFileName(std::string text) {
    std::ranges::replace_if(text, [](char c) { return c == '\0' || c == '/'; }, '_');
    return text;
}

std::string ToMayaCompatibleName(std::string_view name) {
    // Decomposing splits "é" into "e" and a mark, which the next step erases. Composing then
    // rejoins what else was split, such as Hangul syllables.
    std::u32string characters = Normalize(Decode(name), UTF8PROC_DECOMPOSE);
    std::erase_if(characters, [](char32_t c) { return CategoryOf(c) == UTF8PROC_CATEGORY_MN; });
    characters = Normalize(characters, UTF8PROC_COMPOSE);
    // Checked only now, since a name made of marks alone has just become empty, and front and back
    // below need a character.
    if (characters.empty()) throw ArgumentError("The name cannot be empty");

    if (CategoryOf(characters.front()) == UTF8PROC_CATEGORY_ND) characters.insert(0, 1, U'_');
    // A colon at the end costs the name all its colons: "a:b" stays as it is, "a:b:" becomes
    // "a_b_".
    const bool keepColons = characters.back() != U':';
    std::ranges::replace_if(
        characters, [&](char32_t c) { return !IsLetterOrDigit(c) && !(keepColons && c == U':'); }, U'_');
    return Encode(characters);
}

std::string Truncate(std::string_view text, int maxLength) {
    // Counts code points, not bytes: two of "héllo" are "hé", which is three bytes. A negative
    // length counts as 0, as the cast would make it huge.
    return Encode(Decode(text).substr(0, std::size_t(std::max(maxLength, 0))));
}

}  // namespace StringExtensions

}  // namespace PLIX
