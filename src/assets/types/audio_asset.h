#pragma once

#include "assets/entities/asset.h"
#include "engine/audio/audio_clip.h"

namespace PLIX::ZoruvARO {

class AudioAsset : public Asset {
public:
    std::shared_ptr<AudioClip> Clip;

    explicit AudioAsset(AssetArgs args, std::shared_ptr<AudioClip> clip = nullptr);

    /// Does nothing while there is no clip.
    void UnloadResources() override;

private:
    void CreateRequest(const std::string& url) override;
    bool OnFinishedSuccessful() override;
};

/// Sounds come from the web only; the other load methods throw.
struct AudioLoader {
    using AssetType = AudioAsset;

    static std::shared_ptr<AudioAsset> LoadFileAsset(const AssetArgs& args);
    static std::shared_ptr<AudioAsset> LoadResourceAsset(const AssetArgs& args) { return LoadFileAsset(args); }
    static std::shared_ptr<AudioAsset> LoadWebAsset(const AssetArgs& args) {
        return std::make_shared<AudioAsset>(args);
    }
    static std::shared_ptr<AudioAsset> LoadStreamingFileAsset(const AssetArgs& args) { return LoadFileAsset(args); }
};

}  // namespace PLIX::ZoruvARO
