#pragma once

#include "assets/entities/asset.h"
#include "assets/types/picture_kinds.h"

namespace Kiro {
class Texture;
}

namespace PLIX::ZoruvARO {

/// A downloaded picture is decoded on a worker thread and judged before the asset ends: one that is damaged, or
/// larger than its kind can be, ends it FailedData and leaves nothing in the image disk cache.
class TextureAsset : public Asset {
public:
    enum class UploadFormat { PNG = 0, TGA = 1 };

    std::shared_ptr<Kiro::Texture> Texture;
    PictureKind Kind = PictureKind::Thumbnail;  ///< Bounds the size of a download.

    /// Starts as Init even with a texture, which is then the body of a POST.
    explicit TextureAsset(AssetArgs args, std::shared_ptr<Kiro::Texture> texture = nullptr);

    /// Does nothing while there is no texture.
    void UnloadResources() override;

    void ForceTexture(std::shared_ptr<Kiro::Texture> texture) { Texture = std::move(texture); }
    /// Uncompressed, 24 bits a pixel.
    Bytes EncodeToTGA() const;

private:
    void CreateRequest(const std::string& url) override;
    bool OnFinishedSuccessful() override;
    Bytes GetPostData() const override;
    const Kiro::Texture& RequireTexture() const;
};

struct TextureLoader {
    using AssetType = TextureAsset;

    /// Throws when the file is not a picture.
    static std::shared_ptr<TextureAsset> LoadFileAsset(const AssetArgs& args);
    /// Complete, but without a texture when there is no such resource.
    static std::shared_ptr<TextureAsset> LoadResourceAsset(const AssetArgs& args);
    static std::shared_ptr<TextureAsset> LoadWebAsset(const AssetArgs& args);
    /// Always throws: streaming assets are fetched as WEB.
    static std::shared_ptr<TextureAsset> LoadStreamingFileAsset(const AssetArgs& args);
};

}  // namespace PLIX::ZoruvARO
