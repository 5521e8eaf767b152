#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/files.h"

namespace Kiro {

/// The version of a cached bundle.
struct Hash128 {
    std::uint64_t low = 0, high = 0;

    /// The same text always gives the same hash.
    static Hash128 Of(std::string_view text);
    /// Matches nothing that this or any earlier run has stored.
    static Hash128 Unique();

    /// 32 hexadecimal digits.
    std::string ToString() const;
    bool operator==(const Hash128&) const = default;
};

struct CachedBundle {
    std::string name;
    Hash128 hash;
};

/// A folder that keeps one version of each bundle between runs. It is only ever a saving: an entry that is damaged
/// is dropped, and one that cannot be written is forgotten.
class BundleCache {
public:
    explicit BundleCache(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return _folder; }

    /// The cache in the engine's persistent-data folder.
    static BundleCache Default();
    /// The default cache, or one that was added, at this folder.
    static std::optional<BundleCache> Find(const std::filesystem::path& folder);
    /// Makes the folder, and has every look-up search it from now on.
    static BundleCache Add(const std::filesystem::path& folder);
    /// New downloads go here instead of into the default cache.
    void UseForWriting() const;

    static std::optional<Bytes> Read(const CachedBundle& entry);
    static void Write(const CachedBundle& entry, std::string_view archive);
    static void Remove(const std::string& name);
    /// Empties every cache. False when something could not be deleted.
    static bool Clear();

    /// For the engine's loop only: forgets the added caches.
    static void Reset();

private:
    std::filesystem::path FileOf(const std::string& name) const;

    std::filesystem::path _folder;
};

}  // namespace Kiro
