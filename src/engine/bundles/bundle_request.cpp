#include "engine/bundles/bundle_request.h"

#include "engine/bundles/bundle.h"

namespace Kiro {

BundleRequest::BundleRequest(std::string address, std::optional<CachedBundle> entry)
    : WebRequest(std::move(address)), _entry(std::move(entry)) {}

void BundleRequest::Send() {
    auto cached = _entry ? BundleCache::Read(*_entry) : std::nullopt;
    _fromCache = cached.has_value();
    _fromCache ? Answer(200, std::move(*cached)) : WebRequest::Send();
}

std::shared_ptr<Bundle> BundleRequest::Open() {
    if (_entry && !_entry->Matches(Body()))
        throw ChecksumError("The bundle " + _entry->name + " does not match its checksum");
    auto bundle = Bundle::FromMemory(Body());
    if (_entry && !_fromCache) BundleCache::Write(*_entry, Body());
    return bundle;
}

void BundleRequest::Reject() {
    if (_entry) BundleCache::Remove(_entry->name);
}

}  // namespace Kiro
