#pragma once

#include "engine/bundles/bundle_cache.h"
#include "engine/net/web_request.h"

namespace Kiro {

class Bundle;

/// Downloads a bundle, unless the disk cache holds the wanted version: then it is done as soon as it is sent.
class BundleRequest : public WebRequest {
public:
    /// Without an entry the cache is neither read nor written.
    explicit BundleRequest(std::string address, std::optional<CachedBundle> entry = {});

    void Send() override;

    /// Unpacks the answer, and caches it if it is sound. Throws ChecksumError, before unpacking, when the entry's
    /// checksum is not met, and ContentError when the archive cannot be read.
    std::shared_ptr<Bundle> Open();
    /// Drops the cached copy, for a bundle whose contents turned out to be unusable.
    void Reject();

private:
    std::optional<CachedBundle> _entry;
    bool _fromCache = false;
};

}  // namespace Kiro
