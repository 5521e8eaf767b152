#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/random.h"
#include "frame/namespaces.h"

// The names of scoped enumerations, read from the compiler. Members must have values from -1 to 128.

namespace PLIX {

struct EnumMember {
    int value = 0;
    std::string_view name;
};

namespace EnumDetail {

/// The compiler writes "[Value = Scope::Name]" for a member, and "[Value = (Scope)7]" for any other number.
template <auto Value>
constexpr std::string_view NameOf() {
    const std::string_view text(__PRETTY_FUNCTION__, sizeof __PRETTY_FUNCTION__ - 2);
    const std::size_t start = text.find_last_of(":) ");
    return text[start] == ':' ? text.substr(start + 1) : std::string_view();
}

template <class T, int... Index>
constexpr auto Members(std::integer_sequence<int, Index...>) {
    constexpr EnumMember candidates[] = {{Index - 1, NameOf<T(Index - 1)>()}...};
    std::array<EnumMember, (0 + ... + !candidates[Index].name.empty())> members;
    auto next = members.begin();
    for (const EnumMember& candidate : candidates) {
        if (!candidate.name.empty()) *next++ = candidate;
    }
    return members;
}

int Parse(std::span<const EnumMember> members, std::string_view text);

}  // namespace EnumDetail

template <class T>
inline constexpr auto EnumMembers = EnumDetail::Members<T>(std::make_integer_sequence<int, 130>());

/// The member's name, or the number when no member has it.
template <class T>
    requires std::is_enum_v<T>
std::string EnumName(T value) {
    for (const EnumMember& member : EnumMembers<T>) {
        if (member.value == int(value)) return std::string(member.name);
    }
    return std::to_string(int(value));
}

namespace Utils {
/// Reads a name, names joined by "," or a number, ignoring case and blanks. Anything else gives the zero value.
template <class T>
T TryParseEnum(std::string_view text) {
    return T(EnumDetail::Parse(EnumMembers<T>, text));
}
}  // namespace Utils

namespace EnumExtensions {
template <class T>
T RandomEnum() {
    return T(EnumMembers<T>[Random::Range(0, int(EnumMembers<T>.size()))].value);
}
}  // namespace EnumExtensions

}  // namespace PLIX
