#include "assets/bundles/video_asset.h"

namespace PLIX::ZoruvARO {

VideoAsset::VideoAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

void VideoAsset::CreateRequest(const std::string& url) { WebRequest = std::make_shared<Kiro::WebRequest>(url); }

bool VideoAsset::OnFinishedSuccessful() {
    try {
        if (WebRequest) {
            const std::filesystem::path file = Paths().persistentData / "tempvideoasset";
            Files::Replace(file, WebRequest->Body());
            Bundle = Kiro::Bundle::FromFile(file);
        }
        Clip = Bundle->LoadText(VIDEO_ASSET_NAME);
    } catch (const std::runtime_error&) {
        Clip.reset();
    }
    if (!Clip) RecordWrongAsset("Can't load required data from VideoAsset with ID " + Args.ID);
    return Clip.has_value();
}

}  // namespace PLIX::ZoruvARO
