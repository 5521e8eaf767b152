#pragma once

#include <memory>

#include "engine/io/files.h"
#include "frame/namespaces.h"

namespace Kiro {
class Texture;
}

/// Downloaded pictures, kept as they came under the persistent-data folder. Failures are logged, never thrown.
namespace PLIX::ZoruvARO::TextureDiskCache {

/// Always inside the cache, whatever the two texts hold.
std::filesystem::path BuildTexturePath(std::string_view name, std::string_view subDirectory = {});
/// Cuts off whatever follows the picture's extension.
std::string GetCleanImageUrl(std::string_view url);

void SaveTexture(const std::filesystem::path& path, std::string_view bytes);
std::optional<Bytes> LoadTextureBytes(const std::filesystem::path& path);
/// The picture saved for this address, or else the "image_load_error" resource. A saved picture that cannot be used
/// is deleted, so that the next download replaces it.
std::shared_ptr<Texture> LoadTexture(std::string_view address);
bool Exists(const std::filesystem::path& path);
void DeleteTexture(const std::filesystem::path& path);

}  // namespace PLIX::ZoruvARO::TextureDiskCache
