#pragma once

#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/graphics/image.h"
#include "engine/net/web_request.h"

namespace Kiro {

/// How the pictures in a downloaded bundle are judged.
struct BundlePictures {
    int largestSide = Image::MaxSide;
    bool keepDecoded = true;  ///< See Bundle::DecodePictures.
};

/// Downloads a bundle, unless the disk cache holds the wanted version: then it is done as soon as it is sent. Either
/// way, on a worker thread before the request is done, the archive is held against its checksum, and only one that
/// meets it is unpacked, as far as `contents` picks, and has its pictures judged.
class BundleRequest : public WebRequest {
public:
    /// Without an entry the cache is neither read nor written.
    explicit BundleRequest(std::string address, std::optional<CachedBundle> entry = {}, BundlePictures pictures = {},
                           Bundle::Contents contents = Bundle::Contents::Everything());

    void Send() override;

    /// Unpacks the answer, and caches it if it is sound. Throws ChecksumError when the entry's checksum is not met,
    /// whatever the archive holds; PictureFault when a picture in it is damaged or larger than allowed; and
    /// ContentError when the archive cannot be read or an entry that is used is larger than allowed.
    std::shared_ptr<Bundle> Open();
    /// Drops the cached copy, for a bundle whose contents turned out to be unusable.
    void Reject();

private:
    std::optional<CachedBundle> _entry;
    Bundle::Contents _contents;
    bool _fromCache = false;
    std::shared_ptr<Bundle> _unpacked;
    std::string _fault;
    bool _pictureFault = false;
};

}  // namespace Kiro
