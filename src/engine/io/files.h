#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kiro {

/// The contents of a file or of a download. Text and binary data share the type, so neither is ever copied into the
/// other.
using Bytes = std::string;

/// The folders of the running engine.
struct Folders {
    std::filesystem::path applicationData;  ///< Ships with the app; holds the two below.
    std::filesystem::path resources;
    std::filesystem::path streamingAssets;
    std::filesystem::path persistentData;  ///< Writable, and kept between runs.

    /// The layout of the build tree: `content/` beside the folder of the running program.
    static Folders BesideProgram(std::filesystem::path persistentData);
};

const Folders& Paths();

namespace Files {

/// Nothing when there is no readable regular file at the path.
std::optional<Bytes> Read(const std::filesystem::path& path);
/// For a file that ships with the program: nothing when there is none, but one that is there and cannot be read
/// abandons the run (Console::Abandon) and throws std::runtime_error, since the program cannot go on without it.
std::optional<Bytes> ReadShipped(const std::filesystem::path& path);

/// Whether a write must reach the disk before it returns. Either way a killed process leaves the old file or the new.
enum class Durability { Cache, Synced };

/// Writes a temporary file, readable by the user alone, and renames it into place. Makes missing folders.
/// Throws std::system_error.
void Replace(const std::filesystem::path& path, std::string_view contents, Durability durability = Durability::Cache);
/// Deletes the temporary files that a Replace into this folder or below it left when it was cut short, by a disk that
/// failed it twice or by a process that was killed. Call it before anything writes there.
void RemoveUnfinished(const std::filesystem::path& folder);

/// `relative` below `folder`; nothing when it is absolute or would lead out of the folder.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative);

/// One file name for any text from outside. Plain names stay as they are, and different texts get different names.
std::string SafeName(std::string_view text);

}  // namespace Files

}  // namespace Kiro
