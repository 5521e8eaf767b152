/*
 * Turns pictures from files, resources and downloads into texture assets, and sends a texture as
 * the body of a POST. A download starts in CreateRequest, which sets the size bound and tells the
 * worker whether to compress, and ends in OnFinishedSuccessful, which keeps the texture or writes
 * the file to the disk cache, depending on Args.SaveToDisk. File and resource loads need no
 * request and hand out assets that are already Complete.
 */
#include "assets/types/texture_asset.h"

#include "assets/providers/asset_provider.h"
#include "assets/storage/texture_disk_cache.h"
#include "engine/graphics/picture_request.h"
#include "engine/graphics/texture.h"
#include "engine/io/resources.h"
#include "frame/errors.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

namespace {

std::shared_ptr<TextureAsset> Completed(const AssetArgs& args, std::shared_ptr<Texture> texture) {
    auto asset = std::make_shared<TextureAsset>(args, std::move(texture));
    asset->Status = EntityStatus::Complete;
    return asset;
}

}  // namespace

TextureAsset::TextureAsset(AssetArgs args, std::shared_ptr<Kiro::Texture> texture)
    : Asset(std::move(args)), Texture(std::move(texture)) {}

void TextureAsset::UnloadResources() {
    // The exchange tests and clears in one step. An asset that has no texture keeps its Status, so
    // a failed one is not reset to Init.
    if (std::exchange(Texture, nullptr)) Status = EntityStatus::Init;
}

const Texture& TextureAsset::RequireTexture() const {
    if (!Texture) throw InvalidOperationError("The texture asset has no texture");
    return *Texture;
}

Bytes TextureAsset::EncodeToTGA() const {
    const Image& image = RequireTexture().GetImage();
    Bytes file(18, '\0');
    file[2] = 2;  // Uncompressed true colour.
    // Sizes go low byte first: a width of 300 is stored as 44, then 1 (1 * 256 + 44).
    file[12] = char(image.Width());
    file[13] = char(image.Width() >> 8);
    file[14] = char(image.Height());
    file[15] = char(image.Height() >> 8);
    file[16] = 24;
    // Three bytes a pixel, blue first, and alpha is dropped. A picture of 2 by 2 gives 18 + 12 =
    // 30 bytes.
    for (const Color32 pixel : image.Pixels()) file += {char(pixel.b), char(pixel.g), char(pixel.r)};
    return file;
}

// Throws when the asset has no texture, so a POST needs one before its body is read.
Bytes TextureAsset::GetPostData() const { return RequireTexture().GetImage().EncodePng(); }

void TextureAsset::CreateRequest(const std::string& url) {
    const char* verb = Args.OperationType == HTTPMethod::POST ? "POST" : "GET";
    // A picture kept in memory is only drawn from then on, so its worker compresses it; one for the disk is not.
    WebRequest = std::make_shared<Kiro::PictureRequest>(url, LargestSide(Kind), verb, !Args.SaveToDisk);
}

bool TextureAsset::OnFinishedSuccessful() {
    auto& request = dynamic_cast<Kiro::PictureRequest&>(*WebRequest);
    auto texture = request.TakeTexture();
    // Worked out before the texture is checked, because failure deletes at this path and success
    // saves to it.
    const auto path =
        Args.SaveToDisk
            ? std::optional(TextureDiskCache::BuildTexturePath(StringExtensions::ToValidFileName(Args.FullUrl)))
            : std::nullopt;
    if (!texture) {
        if (!request.Fault().empty()) {
            PLIXLogger::LogWarning(ZoruvAROLogCategories::Asset, "The picture at '{0}' is refused: {1}", Args.FullUrl,
                                   request.Fault());
        }
        // An older copy of what is now found damaged would be read back in its place.
        if (path) TextureDiskCache::DeleteTexture(*path);
        RecordWrongAsset("Can't load required data from TextureAsset with ID " + Args.ID);
        return false;
    }
    if (path) {
        // Nothing would draw a picture that only goes to the disk.
        TextureDiskCache::SaveTexture(*path, request.Body());
        // Texture stays null here although the asset succeeds, so RequireTexture still throws
        // after a download to the disk.
        return true;
    }
    // Has to come before the move below, which leaves the local pointer null.
    texture->KeepFile(request.Body());
    Texture = std::move(texture);
    return true;
}

std::shared_ptr<TextureAsset> TextureLoader::LoadFileAsset(const AssetArgs& args) {
    // A file that can't be loaded goes on as empty bytes, so it meets the same decode check as a
    // damaged one.
    Bytes file = AssetProvider::LoadFileBytes(args.FullUrl).value_or("");
    auto image = Image::Decode(file);
    if (!image) throw Error("Couldn't load texture into image buffer");
    auto texture = std::make_shared<Texture>(std::move(*image), TextureFormat::Rgba32, false);
    texture->KeepFile(std::move(file));
    texture->Compress();
    return Completed(args, std::move(texture));
}

std::shared_ptr<TextureAsset> TextureLoader::LoadResourceAsset(const AssetArgs& args) {
    return Completed(args, Resources::Load<Texture>(args.FullUrl));
}

std::shared_ptr<TextureAsset> TextureLoader::LoadWebAsset(const AssetArgs& args) {
    return std::make_shared<TextureAsset>(args);
}

std::shared_ptr<TextureAsset> TextureLoader::LoadStreamingFileAsset(const AssetArgs&) {
    throw NotSupportedError("A texture in the streaming assets is loaded as WEB");
}

}  // namespace PLIX::ZoruvARO
