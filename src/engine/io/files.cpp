/*
 * Finds the program's folders and reads, replaces and names files on a POSIX system. Read and
 * ReadShipped share one reader and differ in what they make of a failure. Replace writes to a
 * temporary file and renames it over the target, so readers find the old contents or the new;
 * RemoveUnfinished clears temporary files that an interrupted Replace left behind. Inside and
 * SafeName turn outside text into paths and file names without touching the disk.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <system_error>

#include "engine/core/console.h"

namespace Kiro {

namespace fs = std::filesystem;

Folders Folders::BesideProgram(fs::path persistentData) {
    // Goes by the running program's own path, not the working directory: /opt/game/bin/run gives
    // /opt/game/content.
    const fs::path content = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return {content, content / "resources", content / "resources" / "StreamingAssets", std::move(persistentData)};
}

namespace Files {

namespace {

// Owns the descriptor and closes it on every way out. A negative number means that opening failed
// and there is nothing to close.
struct Descriptor {
    explicit Descriptor(int opened) : number(opened) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }
    int number;
};

// A write may take only part of the contents, so it goes on with the rest, and tries again after a
// signal. On failure errno is left for the caller.
bool WriteAll(int file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(file, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) contents.remove_prefix(std::size_t(written));
    }
    return true;
}

/// Sets `failure` to the errno of what went wrong: ENOENT also where there is something other than a file, and 0 when
/// the file was cut short while it was read.
std::optional<Bytes> ReadOrTell(const fs::path& path, int& failure) {
    failure = 0;
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the check for a regular
    // file then turns it away.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status{};
    if (file.number < 0 || fstat(file.number, &status) != 0) {
        failure = errno;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        failure = ENOENT;  // There is no file here, only a folder or a device.
        return std::nullopt;
    }

    // The size is fixed here: bytes appended later are not read, and an empty file gives empty
    // contents, not nullopt.
    Bytes contents(std::size_t(status.st_size), '\0');
    for (std::size_t filled = 0; filled < contents.size();) {
        const ssize_t got = read(file.number, contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno != EINTR) failure = errno;
        if (got == 0 || (got < 0 && errno != EINTR)) return std::nullopt;
        if (got > 0) filled += std::size_t(got);
    }
    return contents;
}

constexpr std::string_view UnfinishedPrefix = ".writing-";

}  // namespace

std::optional<Bytes> Read(const fs::path& path) {
    int ignored = 0;
    return ReadOrTell(path, ignored);
}

std::optional<Bytes> ReadShipped(const fs::path& path) {
    int failure = 0;
    auto contents = ReadOrTell(path, failure);
    // ENOTDIR means that a parent in the path is itself a file, so the wanted file is absent too.
    // Only absence returns nullopt; other failures throw.
    if (contents || failure == ENOENT || failure == ENOTDIR) return contents;
    const std::string why = failure ? std::error_code(failure, std::generic_category()).message() : "it was cut short";
    const std::string reason = fmt::format("cannot read {}: {}", path.string(), why);
    Console::Abandon(reason);
    throw std::runtime_error(reason);
}

void Replace(const fs::path& path, std::string_view contents, Durability durability) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // In the target's own folder, because rename cannot cross file systems. mkostemp writes the
    // final name into this string.
    std::string temporary = path.parent_path() / (std::string(UnfinishedPrefix) + "XXXXXX");
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    // The order matters: the contents are complete, and except for Durability::Cache flushed to
    // disk, before the rename makes them visible.
    if (file.number >= 0 && WriteAll(file.number, contents) &&
        (durability == Durability::Cache || fsync(file.number) == 0) && rename(temporary.c_str(), path.c_str()) == 0) {
        return;
    }
    // Saved first, as unlink may overwrite errno.
    const int reason = errno;
    if (file.number >= 0) unlink(temporary.c_str());
    throw std::system_error(reason, std::generic_category(), "Cannot write " + path.string());
}

// Must not run while a Replace is at work in the folder, since it would delete the file about to
// be renamed. A missing folder or an error ends the walk quietly.
void RemoveUnfinished(const fs::path& folder) {
    std::error_code error;
    // Links are not followed: what lies outside the folder is not ours to clean.
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().filename().string().starts_with(UnfinishedPrefix) && !entry->is_directory(ignored)) {
            fs::remove(entry->path(), ignored);
        }
    }
}

std::optional<fs::path> Inside(const fs::path& folder, std::string_view relative) {
    // Normalising moves any climb out of the folder to the front: "a/../b" becomes "b", but
    // "a/../../b" becomes "../b" and is refused.
    const fs::path path = fs::path(relative).lexically_normal();
    // A path with a root would replace `folder` when joined, and a NUL would cut the name short in
    // system calls.
    if (relative.find('\0') != relative.npos || path.has_root_path()) return std::nullopt;
    if (!path.empty() && *path.begin() == "..") return std::nullopt;
    return folder / path;
}

// Escapes other bytes as % and two hex digits: "a b" gives "a%20b", and a leading dot gives "%2E",
// so no name is hidden or "..". As % is escaped too, different short texts keep different names.
std::string SafeName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || (c == '.' && !name.empty());
        name += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    // No escape is a lone %, so this cannot clash with another text's name.
    if (name.empty()) return "%";
    if (name.size() <= 200) return name;
    const XXH128_hash_t hash = XXH3_128bits(text.data(), text.size());
    // 160 + 1 + 32 = 193 characters. The hash covers the whole text, so long names with the same
    // start still differ, and a ~ in the text is escaped, so a short name cannot look like this.
    return fmt::format("{}~{:016x}{:016x}", name.substr(0, 160), hash.high64, hash.low64);
}

}  // namespace Files

}  // namespace Kiro
