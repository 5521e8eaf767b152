#pragma once

#include <pwd.h>
#include <unistd.h>

#include <CLI/Error.hpp>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace StandIn {

/// A user's home folder: HOME when it is an absolute path, else the home that the password database gives the user.
/// Nothing when neither does: a folder made relative to wherever a program happens to start would lose what the user
/// saved as soon as it starts from another.
inline std::optional<std::filesystem::path> HomeFolder(uid_t user = getuid()) {
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute()) return home;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE) buffer.resize(buffer.size() * 2);
    if (!found || !entry.pw_dir || !std::filesystem::path(entry.pw_dir).is_absolute()) return std::nullopt;
    return entry.pw_dir;
}

/// Where the programs keep their data unless they are told otherwise, by the XDG base directory rules:
/// XDG_DATA_HOME, which counts only as an absolute path, else .local/share in the home folder. Nothing without a home.
inline std::optional<std::filesystem::path> DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && std::filesystem::path(data).is_absolute()) return std::filesystem::path(data) / "avatar-builder";
    const auto home = HomeFolder();
    if (!home) return std::nullopt;
    return *home / ".local/share/avatar-builder";
}

/// For a program that has just read its options: fills in the default when no folder was given, and refuses the
/// missing --data-dir as a bad option when there is no default.
inline void FillInDataFolder(std::filesystem::path& folder) {
    if (!folder.empty()) return;
    const auto found = DefaultDataFolder();
    if (!found) {
        throw CLI::ValidationError("--data-dir",
                                   "is needed, since there is no home folder: HOME is not an absolute "
                                   "path, and the password database gives this user none");
    }
    folder = *found;
}

}  // namespace StandIn
