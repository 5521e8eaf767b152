#pragma once

#include <cstdlib>
#include <filesystem>

namespace StandIn {

/// Where the programs keep their data unless they are told otherwise.
inline std::filesystem::path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / "avatar-builder";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/avatar-builder";
}

}  // namespace StandIn
