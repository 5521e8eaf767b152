/*
 * Stores each bundle as one file under its name and checks it again whenever it is read. Reads
 * search the added folders and then the default one, while a write goes to the one folder chosen
 * for writing, or else to the default. Both choices are process-wide and last until Reset. A copy
 * that fails its checks is deleted and the search goes on.
 */
#include "engine/bundles/bundle_cache.h"

#include <fmt/core.h>
#include <xxhash.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "engine/core/console.h"

namespace Kiro {

namespace fs = std::filesystem;

namespace {

std::vector<BundleCache> added;
std::optional<BundleCache> writingTo;

// In search order: added folders, oldest first, then the default.
std::vector<BundleCache> AllCaches() {
    std::vector<BundleCache> caches = added;
    caches.push_back(BundleCache::Default());
    return caches;
}

/// An entry's file is this line, then the archive. The second half tells whether the archive is still whole.
std::string Header(Hash128 version, std::string_view archive) {
    return fmt::format("{} {:016x}\n", version.ToString(), XXH3_64bits(archive.data(), archive.size()));
}
// The length of what Header writes, 50 bytes. Read cuts the file here, so a change to either needs
// the other.
constexpr std::size_t HeaderSize = 32 + 1 + 16 + 1;

}  // namespace

Hash128 Hash128::Of(std::string_view text) {
    const XXH128_hash_t hash = XXH3_128bits(text.data(), text.size());
    return {hash.low64, hash.high64};
}

Hash128 Hash128::Unique() {
    // Not the engine's numbers: a second run with the same seed would find the first one's copy.
    std::random_device source;
    std::uniform_int_distribution<std::uint64_t> bits;
    return {bits(source), bits(source)};
}

// Padded to a fixed width, high half first: high 0 and low 1 give 31 zeros and a 1.
std::string Hash128::ToString() const { return fmt::format("{:016x}{:016x}", high, low); }

bool CachedBundle::Matches(std::string_view archive) const {
    if (checksum.empty()) return true;
    const std::string actual = Hash128::Of(archive).ToString();
    // ToString writes lower case, so only the given checksum is lowered. Another length never
    // matches.
    return std::ranges::equal(actual, checksum, {}, {}, [](char c) { return char(std::tolower((unsigned char)c)); });
}

// Gives one spelling to each folder, as Find compares them: "a/b", "a/b/" and "a/x/../b" all
// become "a/b". Links are not resolved.
BundleCache::BundleCache(const fs::path& folder) : _folder((folder / "").lexically_normal().parent_path()) {}

BundleCache BundleCache::Default() { return BundleCache(Paths().persistentData / "BundleCache" / "Shared"); }

std::optional<BundleCache> BundleCache::Find(const fs::path& folder) {
    for (const BundleCache& cache : AllCaches()) {
        if (cache._folder == BundleCache(folder)._folder) return cache;
    }
    return std::nullopt;
}

BundleCache BundleCache::Add(const fs::path& folder) {
    const BundleCache cache(folder);
    fs::create_directories(cache._folder);
    Files::RemoveUnfinished(cache._folder);
    // Adding a folder twice, or the default one, leaves the list as it is.
    if (!Find(folder)) added.push_back(cache);
    return cache;
}

void BundleCache::UseForWriting() const { writingTo = *this; }

fs::path BundleCache::FileOf(const std::string& name) const { return _folder / (Files::SafeName(name) + ".bundle"); }

std::optional<Bytes> BundleCache::Read(const CachedBundle& entry) {
    for (const BundleCache& cache : AllCaches()) {
        auto file = Files::Read(cache.FileOf(entry.name));
        if (!file) continue;
        const std::string_view archive = std::string_view(*file).substr(std::min(HeaderSize, file->size()));
        // One comparison covers both the version and the archive's own hash. A file with nothing
        // after the header is refused too.
        if (file->size() > HeaderSize && file->starts_with(Header(entry.hash, archive))) {
            // A copy that was written whole can still be one that had been altered on its way here.
            if (entry.Matches(archive)) {
                // `archive` points into this buffer, so it must not be used after the erase.
                file->erase(0, HeaderSize);
                return file;
            }
            Console::Write(LogType::Warning, "The cached bundle " + entry.name + " does not match its checksum");
        }
        std::error_code ignored;
        fs::remove(cache.FileOf(entry.name), ignored);
    }
    return std::nullopt;
}

void BundleCache::Write(const CachedBundle& entry, std::string_view archive) {
    try {
        Files::Replace(writingTo.value_or(Default()).FileOf(entry.name), Header(entry.hash, archive).append(archive));
    } catch (const std::system_error& error) {
        Console::Write(LogType::Warning, std::string("A bundle stays uncached. ") + error.what());
    }
}

void BundleCache::Remove(const std::string& name) {
    std::error_code ignored;
    for (const BundleCache& cache : AllCaches()) fs::remove(cache.FileOf(name), ignored);
}

bool BundleCache::Clear() {
    bool cleared = true;
    for (const BundleCache& cache : AllCaches()) {
        std::error_code error;
        // Deletes the folder itself as well. A missing folder is no error, and a failure does not
        // stop the remaining ones.
        fs::remove_all(cache._folder, error);
        cleared = cleared && !error;
    }
    return cleared;
}

void BundleCache::Reset() {
    added.clear();
    writingTo.reset();
}

}  // namespace Kiro
