#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "frame/namespaces.h"

namespace PLIX {

/// Major, minor, build and revision. A missing build or revision is -1, so 1.0 comes before 1.0.0.
struct Version {
    std::array<int, 4> parts{0, 0, -1, -1};

    /// Reads two to four dotted non-negative integers.
    static std::optional<Version> TryParse(std::string_view text);
    /// Throws FormatError.
    static Version Parse(std::string_view text);

    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
};

namespace Utils {
inline bool CompareVersions(const Version& a, const Version& b) { return a == b; }
}  // namespace Utils

}  // namespace PLIX
