#pragma once

#include "assets/entities/asset.h"
#include "assets/types/picture_kinds.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_request.h"

namespace PLIX::ZoruvARO {

/// How large each thing in a downloaded bundle may be unpacked. The content tool bakes a part's geometry of at most
/// 120 KB, prints and expression frames of 40 KB, texts (meta, part information, rotations, a recipe) under 2 KB, a
/// die-cut shape or a cape's cloth node of about 1 KB, and whole bundles of at most half a megabyte (a face's
/// expressions). Each bound leaves room for finer art, as the picture bounds do, and keeps a bundle that lies from
/// costing more than a few megabytes.
namespace BundleBounds {

inline constexpr std::size_t Geometry = 4 << 20;
inline constexpr std::size_t Shape = 256 << 10;
inline constexpr std::size_t Text = 64 << 10;
inline constexpr std::size_t Bundle = 16 << 20;
/// Picture files of a kind: never more than the raw pixels of the largest picture allowed, and a little besides.
std::size_t PictureFile(PictureKind kind);

}  // namespace BundleBounds

/// An asset that arrives as a bundle. It takes its objects out, closes the bundle, and owns them until it is unloaded.
///
/// A subclass has a constructor (AssetArgs, std::shared_ptr<Kiro::Bundle>) that ends by calling ReadBundleInHand.
class BundleAsset : public Asset {
public:
    std::shared_ptr<Kiro::Bundle> Bundle;  ///< Only while it is open.
    bool TryLoadLatestFromCache = false;   ///< The download ignores the manifest.

    /// Closes the bundle. What was taken from it stays.
    void Unload() { Bundle.reset(); }

protected:
    BundleAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);

    /// Reads a bundle that was given to the constructor, and leaves the asset Complete or FailedData.
    void ReadBundleInHand();
    /// Opens Bundle from the finished download. False, with a warning, when there is none to open.
    bool ReadBundle();
    /// A whole OnFinishedSuccessful for content that the user is told about. `take` gets the open bundle and
    /// returns what is wrong with it, if anything; an exception from it counts as a corrupted bundle.
    bool TakeContents(std::string_view logCategory,
                      const std::function<std::optional<std::string>(const Kiro::Bundle&)>& take);

    /// What the pictures in this kind of bundle are, so that a download with one that is damaged or too large fails
    /// before anything is taken from it, and leaves nothing in the disk cache.
    virtual PictureKind Pictures() const { return PictureKind::Print; }
    /// Whether the pictures that were judged stay decoded for the loads that follow; see Bundle::DecodePictures.
    virtual bool KeepsPicturesDecoded() const { return true; }
    /// What this kind reads of its bundle; a download is unpacked no further, and fails past these bounds.
    virtual Kiro::Bundle::Contents Contents() const = 0;

    /// Goes through the disk cache when the manifest is to be used.
    void CreateRequest(const std::string& url) override;
    void CreateCachedRequest(const std::string& url, std::optional<CachedBundle> entry);
    Bytes GetPostData() const override;

private:
    bool WarnsUser() const override { return true; }
    void OnAnswerRejected() override;
    /// Once more when the manifest that refused the bundle, fetched again, gives it another checksum.
    Again AskAgain() override;

    std::optional<std::string> _damagedPicture;  ///< Why the latest download was refused for one of its pictures.
    std::string _checksum;                       ///< What the latest request was to have; empty for anything.
    bool _refusedByChecksum = false;             ///< The latest download did not have it.
};

/// Null, with a warning, when the source is missing or damaged.
std::shared_ptr<Bundle> OpenLocalBundle(const std::string& path, LoadMethod method);

/// A phone cannot open bundles in its resources or streaming assets directly, so those two methods throw there.
template <std::derived_from<BundleAsset> T>
struct BundleLoader {
    using AssetType = T;

    static std::shared_ptr<T> LoadFileAsset(const AssetArgs& args) { return Open(args, LoadMethod::FILESYSTEM); }
    static std::shared_ptr<T> LoadResourceAsset(const AssetArgs& args) { return Open(args, LoadMethod::RESOURCES); }
    static std::shared_ptr<T> LoadWebAsset(const AssetArgs& args) { return std::make_shared<T>(args, nullptr); }
    static std::shared_ptr<T> LoadStreamingFileAsset(const AssetArgs& args) {
        return Open(args, LoadMethod::STREAMING_ASSETS);
    }

private:
    static std::shared_ptr<T> Open(const AssetArgs& args, LoadMethod method) {
        return std::make_shared<T>(args, OpenLocalBundle(args.FullUrl, method));
    }
};

}  // namespace PLIX::ZoruvARO
