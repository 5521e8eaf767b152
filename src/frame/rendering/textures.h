#pragma once

#include <filesystem>
#include <memory>

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "frame/namespaces.h"

namespace PLIX::Utils {

/// The same pixels as RGBA, without mip maps; for a texture held only in blocks, the same blocks.
std::shared_ptr<Texture> CopyTexture(const Texture& source);
/// Of the image's own size, and named after the file. Throws FileNotFoundError or FormatError.
std::shared_ptr<Texture> LoadTextureFromImage(const std::filesystem::path& path);
/// Opaque, whatever the colour's alpha.
std::shared_ptr<Texture> CreateTextureForColor(const Color& color, int sizeX, int sizeY);

/// An opaque picture of the texture drawn through the material, which reads it as "_Source" or as "_MainTex".
std::shared_ptr<Texture> BlitTextures(const std::shared_ptr<TextureSource>& texture, const Material& material);
inline std::shared_ptr<Texture> BlitTextureWithColor(const std::shared_ptr<TextureSource>& texture,
                                                     const Material& material) {
    return BlitTextures(texture, material);
}

/// In the source's channels, without mip maps, and compressed.
std::shared_ptr<Texture> ScaleTexture(const Texture& texture, int targetWidth, int targetHeight);
/// Without its clear margins; the texture itself when it is clear throughout.
std::shared_ptr<Texture> TrimImage(std::shared_ptr<Texture> texture);
Sprite CreateSpriteFromTexture(std::shared_ptr<Texture> texture);

constexpr float GreyScale(float r, float g, float b) { return 0.21f * r + 0.72f * g + 0.07f * b; }
/// The same hue, raised to the power at which its grey value is `absorbance`.
Color AdjustForAbsorbance(const Color& color, float absorbance);

}  // namespace PLIX::Utils

namespace PLIX::Texture2DExtensions {

/// In the source's channels, with mip maps, not compressed.
std::shared_ptr<Texture> ScaleTexture(const Texture& texture, int targetWidth, int targetHeight);
/// By the format alone: true for alpha only, RGBA and DXT5; false for RGB, DXT1 and ASTC, whatever the pixels are.
bool HasAlpha(const Texture& texture);

/// The clear columns and rows on the left, bottom, right and top, each less `offset`.
Vector4 GetPadding(const Texture& texture, int offset);
/// What is visible, with a margin of three pixels; null when nothing is.
std::shared_ptr<Texture> CreateCroppedTexture(const Texture& texture);
/// A sprite of what is visible. `imageInfo` gets its size, and the offset of its centre from the texture's.
Sprite CreateSpriteAndBoundsData(std::shared_ptr<Texture> texture, Rect& imageInfo);

}  // namespace PLIX::Texture2DExtensions
