#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/namespaces.h"

namespace PLIX::ZadaviVIZ {

/// When each catalogue file last changed, in seconds since 1970.
struct BackendModifiedTimestamps {
    std::int64_t LastManifestUpdate = 0;
    std::int64_t LastFieldConnectomeUpdate = 0;
    std::int64_t LastItemsUpdate = 0;

    /// A missing key reads as 0. Throws FormatError unless the text is a JSON object.
    static BackendModifiedTimestamps FromJson(std::string_view text);
    std::string ToJson() const;
};

/// The launch cache: the last good copy of each catalogue file, with the time at which it was written. A file that is
/// missing or damaged is replaced by the copy that ships with the app, and takes that copy's time.
class Cacher {
public:
    static constexpr std::string_view CACHE_FOLDER = "LaunchCache";
    static constexpr std::string_view MANIFEST_NAME = "Manifest";
    static constexpr std::string_view ITEMS_NAME = "items";
    static constexpr std::string_view CONNECTOME_NAME = "connectome";
    static constexpr std::string_view CREATION_TIME = "creationtime";
    static constexpr std::string_view JSON_EXTENSION = ".json";

    enum class File { Manifest, Connectome, Items };

    Cacher();

    /// The text as it was when this object was made, or as it has been written since.
    const std::string& Cached(File file) const { return *_texts[int(file)]; }
    /// The same, to keep: an item list is large.
    std::shared_ptr<const std::string> Shared(File file) const { return _texts[int(file)]; }
    /// Whether the backend's copy is newer than this one, or this one's stamp is later than the device's clock.
    bool ShouldGet(File file, const BackendModifiedTimestamps& backend) const;

    /// Stamps the text with the present time. The cache is only a saving, so a failure to write is only warned about.
    void Store(File file, std::shared_ptr<const std::string> text);
    /// Goes back to the shipped copy, for a text that turned out to be unusable.
    void Discard(File file);

    void SaveChangeTimes() const;
    void FlushCaches() const;

private:
    std::filesystem::path PathOf(File file) const;
    std::filesystem::path TimesPath() const;
    void UseShippedCopy(File file);

    std::filesystem::path _folder;
    std::array<std::shared_ptr<const std::string>, 3> _texts;
    BackendModifiedTimestamps _lastModified;
};

}  // namespace PLIX::ZadaviVIZ
