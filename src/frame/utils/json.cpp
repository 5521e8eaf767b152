#include "frame/utils/json.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "frame/errors.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::Json {

namespace {

void SkipSpace(std::string_view& rest) { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\n\r"), rest.size())); }

bool Take(std::string_view& rest, std::string_view token) {
    SkipSpace(rest);
    if (!rest.starts_with(token)) return false;
    rest.remove_prefix(token.size());
    return true;
}

/// Where the element at the start of `rest` ends: at the comma or the closing bracket of the list, outside any string
/// and any bracket that the element opens. Nothing when there is no such place.
std::optional<std::size_t> ElementLength(std::string_view rest) {
    std::size_t depth = 0;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        switch (rest[at]) {
            case '"':
                // Strings are most of a large list, so they are crossed a quote at a time. A quote closes the string
                // unless an odd number of backslashes comes before it; the opening quote ends their count.
                for (at = rest.find('"', at + 1); at != rest.npos; at = rest.find('"', at + 1)) {
                    std::size_t backslashes = 0;
                    while (rest[at - 1 - backslashes] == '\\') ++backslashes;
                    if (backslashes % 2 == 0) break;
                }
                if (at == rest.npos) return std::nullopt;
                break;
            case '{':
            case '[': ++depth; break;
            case '}':
                if (depth == 0) return std::nullopt;
                --depth;
                break;
            case ']':
                if (depth == 0) return at;
                --depth;
                break;
            case ',':
                if (depth == 0) return at;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string_view>> SplitList(std::string_view text, std::string_view key) {
    std::string_view rest = text;
    const bool inObject = Take(rest, "{");
    if (inObject) {
        const std::string quoted = '"' + std::string(key) + '"';
        if (!Take(rest, quoted) || !Take(rest, ":")) return std::nullopt;
    }
    if (!Take(rest, "[")) return std::nullopt;
    std::vector<std::string_view> elements;
    if (!Take(rest, "]")) {
        for (char end = ','; end == ',';) {
            const auto length = ElementLength(rest);
            if (!length) return std::nullopt;
            elements.push_back(rest.substr(0, *length));
            end = rest[*length];
            rest.remove_prefix(*length + 1);
        }
    }
    if (inObject && !Take(rest, "}")) return std::nullopt;
    SkipSpace(rest);
    if (!rest.empty()) return std::nullopt;
    return elements;
}

Value Parse(std::string_view text) {
    // One bad byte in a name must not cost the whole reply. Valid text, the usual case, is read without a copy.
    Value value = Utils::IsValidUtf8(text) ? Value::parse(text, nullptr, false)
                                           : Value::parse(Utils::RepairUtf8(text), nullptr, false);
    if (value.is_discarded()) throw FormatError("The text is not JSON");
    return value;
}

const Value& Member(const Value& object, std::string_view key) {
    static const Value null;
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

std::string Text(const Value& object, std::string_view key) {
    const Value& member = Member(object, key);
    if (member.is_string()) return member.get<std::string>();
    return member.is_number() || member.is_boolean() ? member.dump() : std::string();
}

std::optional<std::int64_t> Integer(const Value& object, std::string_view key) {
    const std::string text = Text(object, key);
    std::int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<float> Number(const Value& object, std::string_view key) {
    return Utils::TryParseFloat(Text(object, key));
}

std::span<const Value> List(const Value& value) {
    if (value.is_array()) return value.get_ref<const Value::array_t&>();
    return {&value, value.is_object() ? 1u : 0u};
}

std::span<const Value> List(const Value& object, std::string_view key) { return List(Member(object, key)); }

std::string Write(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace PLIX::Json
