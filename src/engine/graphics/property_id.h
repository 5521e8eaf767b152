#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kiro {

/// The name of a shader value, reduced to a number at compile time wherever the name is a literal.
class PropertyId {
public:
    constexpr PropertyId(std::string_view name) {
        for (const char c : name) _hash = (_hash ^ std::uint8_t(c)) * 0x100000001b3;
    }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    auto operator<=>(const PropertyId&) const = default;

private:
    std::uint64_t _hash = 0xcbf29ce484222325;
};

}  // namespace Kiro
