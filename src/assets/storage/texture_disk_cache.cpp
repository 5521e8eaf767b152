/*
 * Stores downloaded pictures as files and turns them back into textures. BuildTexturePath maps a
 * name to a file, SaveTexture writes it, and LoadTexture reads, decodes and compresses it, with a
 * fallback picture when that fails. LoadTexture derives the path from the address alone, so a
 * picture is found again only if it was saved under the path built in the same way.
 */
#include "assets/storage/texture_disk_cache.h"

#include "assets/storage/asset_cache.h"
#include "assets/types/picture_kinds.h"
#include "engine/graphics/texture.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO::TextureDiskCache {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::TextureDiskCache;

void ReportFailure(std::string_view action, const fs::path& path, std::string_view reason) {
    // The separators are changed for the log text only.
    PLIXLogger::LogWarning(Category, "Failed To {0}: {1}", action, Utils::ReplaceAll(path, "/", "\\"));
    PLIXLogger::LogWarning(Category, "Error: {0}", reason);
}

/// A relative path that leads down stays as it is; any other text becomes one harmless name.
fs::path Below(const fs::path& folder, std::string_view relative) {
    return Files::Inside(folder, relative).value_or(folder / Files::SafeName(relative));
}

}  // namespace

fs::path BuildTexturePath(std::string_view name, std::string_view subDirectory) {
    // The name is resolved below the already confined subdirectory, so neither text can lead out
    // of the image folder.
    return Below(Below(Paths().persistentData / "datacache" / "Images", subDirectory), GetCleanImageUrl(name));
}

std::string GetCleanImageUrl(std::string_view url) {
    for (const std::string_view extension :
         {".jpg", ".jpeg", ".png", ".gif", ".JPG", ".JPEG", ".PNG", ".GIF", ".mp4", ".MP4"}) {
        // The first extension in the list that occurs decides, at its last position:
        // "cover.png?w=200" becomes "cover.png". Text without a listed extension, such as one in
        // mixed case, is returned whole.
        if (const auto at = url.rfind(extension); at != url.npos)
            return std::string(url.substr(0, at + extension.size()));
    }
    return std::string(url);
}

void SaveTexture(const fs::path& path, std::string_view bytes) {
    try {
        Files::Replace(path, bytes);
    } catch (const std::system_error& error) {
        ReportFailure("Save Data to", path, error.what());
    }
}

std::optional<Bytes> LoadTextureBytes(const fs::path& path) {
    // A picture that was never saved is an ordinary miss; only a file that is there and cannot be
    // read is reported as a failure.
    if (!Exists(path)) return std::nullopt;
    auto bytes = Files::Read(path);
    if (!bytes) ReportFailure("Load Data from", path, "The file cannot be read");
    return bytes;
}

std::shared_ptr<Texture> LoadTexture(std::string_view address) {
    const auto path = BuildTexturePath(StringExtensions::ToValidFileName(std::string(address)));
    const auto bytes = LoadTextureBytes(path);
    // The cache holds pictures of any kind, so only the largest kind bounds them.
    auto image = bytes ? Image::Decode(*bytes, LargestSide(PictureKind::OutfitPicture)) : std::nullopt;
    // Bytes without an image mean that the file is there but did not decode. A plain miss skips
    // this and goes straight to the fallback.
    if (bytes && !image) {
        PLIXLogger::LogWarning(Category, "The picture kept for {0} cannot be used, and is dropped", address);
        DeleteTexture(path);
    }
    if (!image) return AssetCache::GetAddResource<Texture>("image_load_error");
    auto texture = std::make_shared<Texture>(std::move(*image), TextureFormat::Rgba32, false);
    texture->KeepFile(*bytes);
    texture->Compress();
    return texture;
}

bool Exists(const fs::path& path) {
    // The overloads that take an error code do not throw; a path that cannot be examined counts as
    // absent.
    std::error_code unreadable;
    if (!fs::is_directory(path.parent_path(), unreadable)) {
        PLIXLogger::LogWarning(Category, "Directory does not exist");
        return false;
    }
    const bool exists = fs::is_regular_file(path, unreadable);
    if (!exists) PLIXLogger::LogDebug(Category, "File {0} does not exist", path.string());
    return exists;
}

void DeleteTexture(const fs::path& path) {
    std::error_code error;
    // For an absent file the error stays clear, so deleting it again is no failure.
    if (Exists(path)) fs::remove(path, error);
    if (error) ReportFailure("Delete to", path, error.message());
}

}  // namespace PLIX::ZoruvARO::TextureDiskCache
