/*
 * Turns the body of a finished web request into an audio clip, and drops the clip again on unload.
 */
#include "assets/types/audio_asset.h"

#include "frame/errors.h"

namespace PLIX::ZoruvARO {

AudioAsset::AudioAsset(AssetArgs args, std::shared_ptr<AudioClip> clip)
    : Asset(std::move(args)), Clip(std::move(clip)) {}

void AudioAsset::UnloadResources() {
    // The status goes back to Init only if there was a clip to release.
    if (std::exchange(Clip, nullptr)) Status = EntityStatus::Init;
}

void AudioAsset::CreateRequest(const std::string& url) { WebRequest = std::make_shared<Kiro::WebRequest>(url); }

bool AudioAsset::OnFinishedSuccessful() {
    Clip = AudioClip::Decode(WebRequest->Body());
    if (!Clip) RecordWrongAsset("Can't load required data from AudioAsset with ID " + Args.ID);
    return bool(Clip);
}

std::shared_ptr<AudioAsset> AudioLoader::LoadFileAsset(const AssetArgs&) {
    // The resource and streaming loaders call this method too, so this one throw covers all three.
    throw NotSupportedError("Audio assets are loaded from the web only");
}

}  // namespace PLIX::ZoruvARO
