#include "frame/utils/json.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "frame/errors.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::Json {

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
