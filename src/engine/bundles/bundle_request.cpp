#include "engine/bundles/bundle_request.h"

#include "engine/bundles/bundle.h"
#include "engine/graphics/texture.h"

namespace Kiro {

BundleRequest::BundleRequest(std::string address, std::optional<CachedBundle> entry, BundlePictures pictures,
                             Bundle::Contents contents)
    : WebRequest(std::move(address)), _entry(std::move(entry)), _contents(std::move(contents)) {
    // Asked here, on the main thread, for the worker that unpacks it.
    const auto compressFor = pictures.keepDecoded ? std::optional(Texture::OfferedBlocks()) : std::nullopt;
    DigestWith([pictures, contents = _contents, entry = _entry, compressFor](std::string_view body) -> Settlement {
        // An archive that is not the one vouched for is refused by Open, and is not worth unpacking.
        if (entry && !entry->Matches(body)) return nullptr;
        std::shared_ptr<Bundle> bundle;
        std::string fault;
        bool pictureFault = false;
        try {
            bundle = Bundle::FromMemory(body, contents);
            bundle->DecodePictures(pictures.largestSide, pictures.keepDecoded, compressFor);
        } catch (const ContentError& error) {
            bundle.reset();
            fault = error.what();
            pictureFault = dynamic_cast<const PictureFault*>(&error) != nullptr;
        }
        return [bundle, fault, pictureFault](WebRequest& request) {
            auto& bundleRequest = static_cast<BundleRequest&>(request);
            bundleRequest._unpacked = bundle;
            bundleRequest._fault = fault;
            bundleRequest._pictureFault = pictureFault;
        };
    });
}

void BundleRequest::Send() {
    auto cached = _entry ? BundleCache::Read(*_entry) : std::nullopt;
    _fromCache = cached.has_value();
    _fromCache ? Answer(200, std::move(*cached)) : WebRequest::Send();
}

std::shared_ptr<Bundle> BundleRequest::Open() {
    if (_entry && !_entry->Matches(Body()))
        throw ChecksumError("The bundle " + _entry->name + " does not match its checksum");
    if (_pictureFault) throw PictureFault(_fault);
    if (!_fault.empty()) throw ContentError(_fault);
    // An answer that was not digested, such as one that never came whole, is unpacked here.
    auto bundle = _unpacked ? std::exchange(_unpacked, nullptr) : Bundle::FromMemory(Body(), _contents);
    if (_entry && !_fromCache) BundleCache::Write(*_entry, Body());
    return bundle;
}

void BundleRequest::Reject() {
    if (_entry) BundleCache::Remove(_entry->name);
}

}  // namespace Kiro
