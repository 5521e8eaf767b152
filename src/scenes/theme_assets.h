#pragma once

namespace PLIX::AB {

/// The themes in the table, in its order: the builder takes the first whose name is part of the one that the host asks
/// for, ignoring case.
inline constexpr const char* ThemeNames[] = {"Default", "Space"};

/// Offers the table of themes as a resource.
void RegisterThemes();

}  // namespace PLIX::AB
