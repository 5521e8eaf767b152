#pragma once

#include "assets/bundles/bundle_asset.h"

namespace PLIX::ZoruvARO {

class VideoAsset : public BundleAsset {
public:
    static constexpr std::string_view VIDEO_ASSET_NAME = "PLIX1080p_exported.mp4";

    std::optional<Bytes> Clip;  ///< The film, still encoded.

    VideoAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);

    /// Closes the bundle only: status and clip stay.
    void UnloadResources() override { Unload(); }

private:
    void CreateRequest(const std::string& url) override;
    bool OnFinishedSuccessful() override;
    Kiro::Bundle::Contents Contents() const override;
};

}  // namespace PLIX::ZoruvARO
