#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/graphics/image.h"

namespace Kiro {

/// How a texture holds its pixels. The first three say which channels count (the others read as 1); the rest are
/// block formats, in which the GPU keeps a picture a quarter or an eighth of its size, and samples it as it is.
enum class TextureFormat {
    Rgba32,
    Rgb24,
    Alpha8,
    Dxt1,     ///< 4 x 4 pixels in 8 bytes, opaque.
    Dxt5,     ///< 4 x 4 pixels in 16 bytes, with alpha.
    Astc4x4,  ///< 4 x 4 pixels in 16 bytes, with alpha.
};

constexpr bool IsBlockFormat(TextureFormat format) { return format >= TextureFormat::Dxt1; }

/// The block formats that a device samples.
struct BlockSupport {
    bool s3tc = false;
    bool astc = false;

    /// From a GL extension string.
    static BlockSupport FromExtensions(std::string_view extensions);
};

/// The block format for a picture on this device: S3TC where it is offered, as DXT1 for an opaque picture and DXT5 for
/// one with alpha; else ASTC; else nothing, and the picture stays as it is. ASTC comes second because a device that
/// has both may unpack it on upload, and S3TC is stored as it is wherever it is offered.
std::optional<TextureFormat> ChooseBlockFormat(const BlockSupport& offered, bool hasAlpha);

/// One mip level in blocks.
struct BlockLevel {
    int width = 0, height = 0;
    std::vector<std::byte> data;
};

/// A picture in a block format, largest level first.
struct Blocks {
    TextureFormat format = TextureFormat::Dxt5;
    std::vector<BlockLevel> levels;

    std::size_t Size() const;
};

/// The bytes of a level of this size.
std::size_t BlockBytes(TextureFormat format, int width, int height);

/// Hands each level below `top` to `use`, largest first: each half the one above and, with `bleeds`, with its clear
/// pixels' colours bled (Image::BleedColors), as filtering needs. `top` itself should be bled already. Only one level
/// is held at a time.
void ForEachMipLevel(const Image& top, bool bleeds, const std::function<void(const Image&)>& use);

/// Encodes at high quality: DXT1 and DXT5 by refining each block's end points twice, ASTC by the encoder's medium
/// search, which already beats DXT5 by several decibels. With `mipMaps`, every level down to one pixel. A clear
/// picture should come bled. Slow: a worker's job. Any thread.
Blocks EncodeBlocks(const Image& image, TextureFormat format, bool mipMaps);

/// The pixels of a level, for whoever must read a texture that holds nothing else. Any thread.
Image DecodeBlocks(const BlockLevel& level, TextureFormat format);

}  // namespace Kiro
