#pragma once

#include <map>
#include <string>

#include "engine/bundles/bundle_cache.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

class BundleAsset;
class XmlAsset;

/// Says under which name and version the disk cache keeps a bundle.
class ICacheManifest {
public:
    virtual ~ICacheManifest() = default;
    virtual CachedBundle GetBundleEntry(const BundleAsset& asset) const = 0;
    virtual void LoadFromAsset(const XmlAsset& asset) = 0;
    /// A bundle did not have the checksum that this manifest gave it, and is not used. The manifest may be the one
    /// that is wrong: one that was altered on its way names the checksums of other bundles.
    virtual void OnChecksumRefused() {}
    /// Whether these checksums are being fetched again, so that a bundle that they refused may wait for the new ones.
    virtual bool IsBeingFetchedAgain() const { return false; }
};

/// The checksums that the brick-data service publishes. A bundle that has none is downloaded every time; one that has
/// one is used only when its bytes have it.
class BundleManifest : public ICacheManifest {
public:
    /// By id, then by revision.
    using Checksums = std::map<std::string, std::map<std::string, std::string>>;

    Checksums brickBundleHashes;
    Checksums compoundDecoBundleHashes;
    Checksums stickerSheetBundleHashes;

    CachedBundle GetBundleEntry(const BundleAsset& asset) const override;
    /// Adds to what was read before, and skips malformed entries. Throws when the text is not XML.
    void LoadFromAsset(const XmlAsset& asset) override;

protected:
    /// The table for exactly this class of asset; null when there is none.
    virtual const Checksums* ChecksumsFor(const BundleAsset& asset) const;

private:
    /// Empty, with a notice, when there is none.
    std::string FindChecksum(const BundleAsset& asset) const;
};

}  // namespace PLIX::ZoruvARO
