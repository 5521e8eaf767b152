#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "frame/namespaces.h"

/// Numbers in text always use "." and no digit grouping, whatever the locale. Lists are separated by ",".
namespace PLIX::Utils {

/// The whole text must be one finite number; a sign and blanks around it are allowed.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);

/// These throw FormatError for a piece that is no number. A wrong count of pieces gives the zero vector.
float ParseFloat(std::string_view text);
int ParseInt(std::string_view text);
Vector2 ReadVector2(std::string_view text);
Vector3 ReadVector3(std::string_view text);
std::vector<float> StringToFloatArray(std::string_view text);
std::vector<int> StringToIntArray(std::string_view text);
Vector3 FloatArrayToVector3(std::span<const float> values);

std::string FloatArrayToString(std::span<const float> values);
std::string IntArrayToString(std::span<const int> values);
/// Five decimals each.
std::string WriteVector2(Vector2 vector);
/// As TrunkFloat when truncated, else five decimals each.
std::string Vector3ToString(const Vector3& vector, bool truncate);
/// At most ten decimals, without trailing zeros.
std::string TrunkFloat(float value);
std::string TruncateDecimalString(std::string_view text);

}  // namespace PLIX::Utils
