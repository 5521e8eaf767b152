#pragma once

#include <functional>

#include "assets/storage/bundle_manifest.h"

namespace PLIX::ZadaviVIZ {

/// The checksums of the avatar service's brick and decoration bundles.
class ZavureZezorodBundleManifest final : public BundleManifest {
public:
    /// Reads {"bricks": [...], "decorations": [...]}, each entry with "id", "revision" and "checksum".
    /// Throws FormatError unless the text is a JSON object.
    explicit ZavureZezorodBundleManifest(std::string_view json);

    /// Does nothing: this manifest is only ever made from JSON.
    void LoadFromAsset(const XmlAsset&) override {}

    /// Called at the first refusal only: the manifest may then be asked for again.
    std::function<void()> OnFirstRefusal;
    /// Set while it is asked for again, until it has taken the new checksums or the fetch has failed.
    bool FetchingAgain = false;
    void OnChecksumRefused() override;
    bool IsBeingFetchedAgain() const override { return FetchingAgain; }
    /// Takes the checksums of another text in place of these, for every bundle asset that holds this manifest.
    /// Throws FormatError as the constructor does, and then keeps these.
    void Replace(std::string_view json);

private:
    const Checksums* ChecksumsFor(const BundleAsset& asset) const override;
};

}  // namespace PLIX::ZadaviVIZ
