#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/namespaces.h"

/// Reads documents that come from outside, in which any member may be missing or of the wrong type.
namespace PLIX::Json {

using Value = nlohmann::json;

/// Throws FormatError. Bytes that are not UTF-8 are replaced first, so they reach the texts as U+FFFD. Nesting of any
/// depth is safe to parse and to destroy, but not to copy or to print.
Value Parse(std::string_view text);

/// The texts of the elements of the array that `text` is, or that is the only member `key` of the object that `text`
/// is, found without building them, so that they can be parsed apart and on several threads. The text is valid JSON
/// exactly when each element parses. Nothing when the text has another shape or its brackets and quotes do not
/// match; Parse then reads it whole, or says what is wrong. Any thread.
std::optional<std::vector<std::string_view>> SplitList(std::string_view text, std::string_view key);

/// Null when `object` is no object or lacks the key.
const Value& Member(const Value& object, std::string_view key);
/// A text as it is, a number or a flag in its JSON spelling; empty for anything else.
std::string Text(const Value& object, std::string_view key);
/// A number, or a text that holds one.
std::optional<std::int64_t> Integer(const Value& object, std::string_view key);
std::optional<float> Number(const Value& object, std::string_view key);
/// The elements of an array. A single object counts as an array of one, anything else as empty.
std::span<const Value> List(const Value& value);
std::span<const Value> List(const Value& object, std::string_view key);

/// Compact text. Bytes that are not UTF-8 are replaced.
std::string Write(const nlohmann::ordered_json& value);

}  // namespace PLIX::Json
