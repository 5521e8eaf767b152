/*
 * Turns text into numbers, lists and vectors and back again, by way of std::from_chars and fmt.
 * The parsers come down to one template, TryParse, which reports failure as an empty optional;
 * Parse turns that into a FormatError. Lists and vectors are cut at commas first and parsed piece
 * by piece. The writers use the shortest exact form, five fixed decimals, or ten decimals with the
 * trailing zeros cut off.
 */
#include "frame/utils/numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "frame/errors.h"
#include "frame/utils/text.h"

namespace PLIX::Utils {

namespace {

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    // from_chars takes a "-" but no "+", so one plus is dropped here. "+-5" keeps its plus and
    // fails; it would otherwise read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12px", and "1.5" read as an int; isfinite refuses the "inf" and "nan"
    // that from_chars accepts for a float.
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
T Parse(std::string_view text) {
    if (const auto value = TryParse<T>(text)) return *value;
    throw FormatError(fmt::format("'{}' is not a number", text));
}

template <class T>
std::vector<T> ParseList(std::string_view text) {
    std::vector<T> values;
    for (const std::string& piece : Split(text, ',')) values.push_back(Parse<T>(piece));
    return values;
}

template <class Vector>
Vector ReadVector(std::string_view text) {
    const auto pieces = Split(text, ',');
    Vector vector;
    // The count is checked before any piece is parsed, so "1,x" read as a Vector3 returns here and
    // does not throw.
    if (std::ssize(pieces) != Vector::length()) return vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = Parse<float>(pieces[i]);
    return vector;
}

}  // namespace

std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
float ParseFloat(std::string_view text) { return Parse<float>(text); }
int ParseInt(std::string_view text) { return Parse<int>(text); }
Vector2 ReadVector2(std::string_view text) { return ReadVector<Vector2>(text); }
Vector3 ReadVector3(std::string_view text) { return ReadVector<Vector3>(text); }
std::vector<float> StringToFloatArray(std::string_view text) { return ParseList<float>(text); }
std::vector<int> StringToIntArray(std::string_view text) { return ParseList<int>(text); }

Vector3 FloatArrayToVector3(std::span<const float> values) {
    return values.size() == 3 ? Vector3(values[0], values[1], values[2]) : Vector3();
}

std::string FloatArrayToString(std::span<const float> values) { return fmt::format("{}", fmt::join(values, ",")); }

std::string IntArrayToString(std::span<const int> values) { return fmt::format("{}", fmt::join(values, ",")); }

std::string WriteVector2(Vector2 vector) { return fmt::format("{:.5f},{:.5f}", vector.x, vector.y); }

std::string Vector3ToString(const Vector3& vector, bool truncate) {
    if (truncate) return fmt::format("{},{},{}", TrunkFloat(vector.x), TrunkFloat(vector.y), TrunkFloat(vector.z));
    return fmt::format("{:.5f},{:.5f},{:.5f}", vector.x, vector.y, vector.z);
}

std::string TrunkFloat(float value) {
    // Going through the shortest text that names this float keeps 0.1 from coming out as 0.1000000015.
    const std::string shortest = fmt::format("{}", value);
    double decimal = value;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), decimal);
    const std::string text = TruncateDecimalString(fmt::format("{:.10f}", decimal));
    // A tiny negative such as -1e-11 is written as "-0.0000000000" and cut to "-0"; it must read
    // like any other zero.
    return text == "-0" ? "0" : text;
}

std::string TruncateDecimalString(std::string_view text) {
    const std::size_t last = text.find_last_not_of('0');
    if (last == text.npos) return std::string(text);
    // The point goes along with the zeros after it: "1.500" gives "1.5" and "2.000" gives "2".
    return std::string(text.substr(0, text[last] == '.' ? last : last + 1));
}

}  // namespace PLIX::Utils
