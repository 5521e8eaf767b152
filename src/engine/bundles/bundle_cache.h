#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/gltf.h"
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
    /// The hash that the archive's bytes must have, in the form of Hash128::ToString; empty when nobody vouches for
    /// them. An archive that differs is not used, whether it was downloaded or found in the cache.
    std::string checksum;

    /// True also when there is no checksum to meet.
    bool Matches(std::string_view archive) const;
};

/// An archive that does not have the checksum it should have.
class ChecksumError : public ContentError {
public:
    using ContentError::ContentError;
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
    /// Makes the folder, removes what an earlier run left half-written there, and has every look-up search it from now
    /// on.
    static BundleCache Add(const std::filesystem::path& folder);
    /// New downloads go here instead of into the default cache.
    void UseForWriting() const;

    /// Drops a copy that is damaged, is of another version, or does not meet the entry's checksum.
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
