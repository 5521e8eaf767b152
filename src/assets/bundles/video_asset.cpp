/*
 * Fetches a film with a plain web request and takes it, still encoded, out of its bundle. The
 * download is written to a file and opened from there, not through ReadBundle, which needs a
 * BundleRequest.
 */
#include "assets/bundles/video_asset.h"

namespace PLIX::ZoruvARO {

VideoAsset::VideoAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

void VideoAsset::CreateRequest(const std::string& url) { WebRequest = std::make_shared<Kiro::WebRequest>(url); }

Kiro::Bundle::Contents VideoAsset::Contents() const {
    // A clip is as large as a download may be.
    return {{{Kiro::Bundle::Kind::Text, Kiro::Bundle::Contents::Which::Named, Kiro::WebRequest::LargestBody,
              std::string(VIDEO_ASSET_NAME)}},
            Kiro::WebRequest::LargestBody};
}

bool VideoAsset::OnFinishedSuccessful() {
    try {
        if (WebRequest) {
            const std::filesystem::path file = Paths().persistentData / "tempvideoasset";
            Files::Replace(file, WebRequest->Body());
            Bundle = Kiro::Bundle::FromFile(file, Contents());
        }
        // Without a request, this reads the bundle that the constructor was given.
        Clip = Bundle->LoadText(VIDEO_ASSET_NAME);
    } catch (const std::runtime_error&) {
        // The result rests on Clip alone, so a film from an earlier read must not remain.
        Clip.reset();
    }
    if (!Clip) RecordWrongAsset("Can't load required data from VideoAsset with ID " + Args.ID);
    return Clip.has_value();
}

}  // namespace PLIX::ZoruvARO
