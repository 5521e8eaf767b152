/*
 * Opens a bundle, from a finished download or from the constructor, and lets a subclass take its
 * objects out. CreateRequest pairs the address with the manifest's entry for the asset; the answer
 * later reaches the subclass's OnFinishedSuccessful, which calls ReadBundle itself or goes through
 * TakeContents. ReadBundle remembers why it refused a download: TakeContents uses that to decide
 * on a popup, AskAgain to decide on another request. OpenLocalBundle serves the loaders that need
 * no request.
 */
#include "assets/bundles/bundle_asset.h"

#include "assets/providers/asset_provider.h"
#include "assets/storage/bundle_manifest.h"
#include "engine/bundles/bundle_request.h"
#include "engine/core/device.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

// The side is widened to std::size_t before it is squared, so the product is not worked out in
// int. A side of 1024 gives 4,194,304 bytes of pixels and 65,536 besides, 4,259,840 in all.
std::size_t BundleBounds::PictureFile(PictureKind kind) {
    const auto side = std::size_t(LargestSide(kind));
    return side * side * 4 + (64 << 10);
}

BundleAsset::BundleAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : Asset(std::move(args)), Bundle(std::move(bundle)) {
    // Provisional: ReadBundleInHand takes it back when the contents turn out to be unusable.
    if (Bundle) Status = EntityStatus::Complete;
}

// Has to be called from the subclass's own constructor, because a virtual call made while the base
// is being built would not reach the subclass's OnFinishedSuccessful. Without a bundle the asset
// is left as it is, ready for a download.
void BundleAsset::ReadBundleInHand() {
    if (!Bundle || OnFinishedSuccessful()) return;
    Status = EntityStatus::FailedData;
    // Begin refuses an invalid asset, so no download follows a bad bundle that was given by hand.
    MarkedInvalid = true;
}

bool BundleAsset::ReadBundle() {
    _damagedPicture.reset();
    _refusedByChecksum = false;
    try {
        // Without a request, the bundle already in hand is used. A request of another type makes
        // the cast throw std::bad_cast, which no handler here takes, so a kind that makes plain
        // requests must open its bundle itself.
        if (WebRequest) Bundle = dynamic_cast<BundleRequest&>(*WebRequest).Open();
        if (Bundle) return true;
    } catch (const ChecksumError& error) {
        RecordWrongAsset(Describe() + " was altered. " + error.what());
        PLIXLogger::LogWarning(ZoruvAROLogCategories::BundleAsset, "{0}, so it is not used", error.what());
        // AskAgain gives up at once unless this is set.
        _refusedByChecksum = true;
        if (Args.Manifest) Args.Manifest->OnChecksumRefused();
    } catch (const Kiro::PictureFault& fault) {
        _damagedPicture = fault.what();
        RecordWrongAsset(Describe() + " holds a picture that cannot be used. " + fault.what());
    } catch (const ContentError& error) {
        RecordWrongAsset(Describe() + " could not be unpacked. " + error.what());
    }
    PLIXLogger::LogWarning(ZoruvAROLogCategories::BundleAsset, "Can't unpack '{0}' asset bundle for with ID '{1}'",
                           FullTypeName(typeid(*this)), Args.ID);
    return false;
}

bool BundleAsset::TakeContents(std::string_view logCategory,
                               const std::function<std::optional<std::string>(const Kiro::Bundle&)>& take) {
    const std::string corrupted = Describe() + " is corrupted and could not be decompressed. Notify pipeline team.";
    if (!ReadBundle()) {
        // A damaged picture is a corrupted bundle, which the user is told about like any other.
        if (_damagedPicture) PLIXLogger::LogPopupAndWarningMessage(logCategory, corrupted);
        return false;
    }
    std::optional<std::string> complaint;
    try {
        complaint = take(*Bundle);
    } catch (const std::exception& error) {
        PLIXLogger::LogDebug(logCategory, error.what());
        complaint = corrupted;
    }
    // Reached after an exception too, as it has become a complaint by now, so the bundle is closed
    // whatever take did.
    Unload();
    if (!complaint) return true;
    RecordWrongAsset(*complaint);
    PLIXLogger::LogPopupAndWarningMessage(logCategory, *complaint);
    return false;
}

void BundleAsset::CreateRequest(const std::string& url) {
    const bool cached = Args.Manifest && !TryLoadLatestFromCache;
    CreateCachedRequest(url, cached ? std::optional(Args.Manifest->GetBundleEntry(*this)) : std::nullopt);
}

void BundleAsset::CreateCachedRequest(const std::string& url, std::optional<CachedBundle> entry) {
    const Kiro::BundlePictures pictures{.largestSide = LargestSide(Pictures()), .keepDecoded = KeepsPicturesDecoded()};
    // Copied before the entry is moved into the request, since AskAgain compares it with the
    // manifest later.
    _checksum = entry ? entry->checksum : std::string();
    WebRequest = std::make_shared<BundleRequest>(url, std::move(entry), pictures, Contents());
}

Bytes BundleAsset::GetPostData() const {
    PLIXLogger::LogError<NotSupportedError>(ZoruvAROLogCategories::BundleAsset, "Cannot upload asset bundles");
}

Asset::Again BundleAsset::AskAgain() {
    // The manifest may be the one that is wrong, as one that was altered on its way is. The checksums that it gives
    // when it has been fetched again are those that the next start would use, so this start uses them too.
    if (!_refusedByChecksum || !Args.Manifest || TryLoadLatestFromCache) return Again::No;
    // Tested before the checksums, because an entry that has not been renewed yet would still
    // match and end the attempt too early. Once the manifest is there, a request made with "a1" is
    // repeated if the entry now says "b2", and given up if it still says "a1".
    if (Args.Manifest->IsBeingFetchedAgain()) return Again::Wait;
    if (Args.Manifest->GetBundleEntry(*this).checksum == _checksum) return Again::No;
    PLIXLogger::LogInfo(ZoruvAROLogCategories::BundleAsset,
                        "{0} is asked for again, with the checksum that the "
                        "manifest gives now",
                        Describe());
    return Again::Now;
}

void BundleAsset::OnAnswerRejected() {
    // Plain requests and a missing one give null here and are left alone.
    if (auto* request = dynamic_cast<BundleRequest*>(WebRequest.get())) request->Reject();
}

std::shared_ptr<Bundle> OpenLocalBundle(const std::string& path, LoadMethod method) {
    if (Device().isAndroid && method == LoadMethod::RESOURCES) {
        PLIXLogger::LogError<PlatformNotSupportedError>(
            ZoruvAROLogCategories::AssetFactory,
            "Cannot load asset bundles using the resource folder on mobile. Place the bundles in StreamingAssets "
            "instead");
    }
    if (Device().isAndroid && method == LoadMethod::STREAMING_ASSETS) {
        PLIXLogger::LogError<InvalidOperationError>(
            ZoruvAROLogCategories::AssetFactory,
            "Cannot use file system to load AssetBundles from StreamingAssets on mobile. Use WEB instead in your "
            "AssetProvider implementation");
    }
    try {
        switch (method) {
            case LoadMethod::RESOURCES: return AssetProvider::CreateResourceBundle(path);
            case LoadMethod::STREAMING_ASSETS: return AssetProvider::CreateStreamingFileSystemBundle(path);
            // Any other method ends up at the file system.
            default: return AssetProvider::CreateFileSystemBundle(path);
        }
    } catch (const ContentError& error) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::AssetFactory, "Can't open '{0}'. {1}", path, error.what());
        return nullptr;
    }
}

}  // namespace PLIX::ZoruvARO
