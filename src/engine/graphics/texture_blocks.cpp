/*
 * Turns an RGBA picture into GPU block data and back, through stb_dxt or the ASTC library for
 * encoding and through the ASTC library or its own unpacking for decoding. A caller finds what the
 * device samples with FromExtensions, picks a format with ChooseBlockFormat and passes it to
 * EncodeBlocks, which encodes the picture and, on request, the smaller levels that ForEachMipLevel
 * makes. DecodeBlocks takes one such level back to pixels. Both directions rely on the same
 * layout: blocks row by row, with a partly covered block at the edge stored whole. The only state
 * kept between calls is a pair of ASTC contexts per thread.
 */
#include "engine/graphics/texture_blocks.h"

#include <stb_dxt.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

extern "C" {
#include <astcenc.h>
}

namespace Kiro {

namespace {

constexpr int BlockSide = 4;

// Rounds up, so a partly covered block counts: 4 pixels need 1 block, 5 need 2, and 0 need none.
int BlocksAlong(int pixels) { return (pixels + BlockSide - 1) / BlockSide; }

std::size_t BytesPerBlock(TextureFormat format) { return format == TextureFormat::Dxt1 ? 8 : 16; }

/// The 4 x 4 pixels of a block as RGBA bytes, row by row; those past the edge repeat the edge.
std::array<unsigned char, 64> GatherBlock(const Image& image, int blockX, int blockY) {
    std::array<unsigned char, 64> pixels{};
    for (int y = 0; y < BlockSide; ++y) {
        for (int x = 0; x < BlockSide; ++x) {
            // Without the clamp, a block over the edge would read outside the picture. In one 5
            // pixels wide, block 1 asks for columns 4 to 7 and gets column 4 four times, so the
            // padding brings no new colours into the block.
            const int sourceX = std::min(blockX * BlockSide + x, image.Width() - 1);
            const int sourceY = std::min(blockY * BlockSide + y, image.Height() - 1);
            std::memcpy(&pixels[std::size_t(y * BlockSide + x) * 4], &image.At(sourceX, sourceY), 4);
        }
    }
    return pixels;
}

// Each block is gathered and compressed on its own, then written at (blockY * across + blockX) *
// blockBytes. DecodeS3tc computes the same offset, so the two must change together.
BlockLevel EncodeS3tc(const Image& image, TextureFormat format) {
    const int across = BlocksAlong(image.Width()), up = BlocksAlong(image.Height());
    const bool alpha = format == TextureFormat::Dxt5;
    const std::size_t blockBytes = BytesPerBlock(format);
    BlockLevel level{image.Width(), image.Height(), std::vector<std::byte>(std::size_t(across) * up * blockBytes)};
    for (int blockY = 0; blockY < up; ++blockY) {
        for (int blockX = 0; blockX < across; ++blockX) {
            const auto pixels = GatherBlock(image, blockX, blockY);
            auto* out =
                reinterpret_cast<unsigned char*>(&level.data[(std::size_t(blockY) * across + blockX) * blockBytes]);
            // The alpha flag also decides how much stb writes: 16 bytes with it, 8 without. It
            // must agree with blockBytes, or blocks would overlap or leave gaps.
            stb_compress_dxt_block(out, pixels.data(), alpha ? 1 : 0, STB_DXT_HIGHQUAL);
        }
    }
    return level;
}

/// The fast preset takes a quarter of the medium one's time, which a phone's worker spends before it hands a card over,
/// and on the shipped pictures its colour stays within a decibel of the medium one's, above what DXT gives.
struct AstcContext {
    astcenc_context* context = nullptr;
    explicit AstcContext(bool decompressOnly) {
        astcenc_config config{};
        // A context made for decompression only cannot compress, which is why AstcFor keeps two.
        const unsigned flags = decompressOnly ? ASTCENC_FLG_DECOMPRESS_ONLY : 0;
        if (astcenc_config_init(ASTCENC_PRF_LDR, BlockSide, BlockSide, 1, ASTCENC_PRE_FAST, flags, &config) !=
                ASTCENC_SUCCESS ||
            astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) {
            throw std::runtime_error("The ASTC encoder cannot start");
        }
    }
    ~AstcContext() { astcenc_context_free(context); }
    AstcContext(const AstcContext&) = delete;
};

/// One context a thread: making one builds tables, which costs more than encoding a small picture.
astcenc_context& AstcFor(bool decompressOnly) {
    // Each thread makes a context on its first use of that direction, and it lives until the
    // thread ends. As no context is shared, encoding and decoding need no lock.
    thread_local std::unique_ptr<AstcContext> encoder, decoder;
    auto& kept = decompressOnly ? decoder : encoder;
    if (!kept) kept = std::make_unique<AstcContext>(decompressOnly);
    return *kept->context;
}

// Keeps the four channels in their order, both on the way in and on the way out.
constexpr astcenc_swizzle Straight{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};

// The result stores the pointer `slice` itself, so the caller's variable must outlive the library
// call that uses the image.
astcenc_image AstcImage(int width, int height, void** slice) {
    return {unsigned(width), unsigned(height), 1, ASTCENC_TYPE_U8, slice};
}

BlockLevel EncodeAstc(const Image& image) {
    BlockLevel level{image.Width(), image.Height(),
                     std::vector<std::byte>(BlockBytes(TextureFormat::Astc4x4, image.Width(), image.Height()))};
    // The library's image type has no const form because decoding writes through it. Compression
    // only reads these pixels.
    void* slice = const_cast<Color32*>(image.Pixels().data());
    astcenc_image input = AstcImage(image.Width(), image.Height(), &slice);
    astcenc_context& context = AstcFor(false);
    // The last argument is the thread's index: the context was allocated for one thread, so 0 is
    // the only valid one.
    const auto result = astcenc_compress_image(
        &context, &input, &Straight, reinterpret_cast<std::uint8_t*>(level.data.data()), level.data.size(), 0);
    // The context stays for this thread's next picture, so it is reset before the result is
    // checked. After a throw it would otherwise be left as the failed call left it.
    astcenc_compress_reset(&context);
    if (result != ASTCENC_SUCCESS) throw std::runtime_error(astcenc_get_error_string(result));
    return level;
}

BlockLevel Encode(const Image& image, TextureFormat format) {
    return format == TextureFormat::Astc4x4 ? EncodeAstc(image) : EncodeS3tc(image, format);
}

// Repeats the top bits in the low ones, so that the ends of the range stay exact: 5 bits of 31
// give 248 | 7 = 255, and 6 bits of 63 give 252 | 3 = 255. A shift alone would turn white into a
// light grey.
Color32 From565(unsigned value) {
    const auto widen = [](unsigned bits, unsigned count) {
        return std::uint8_t(count == 5 ? (bits << 3) | (bits >> 2) : (bits << 2) | (bits >> 4));
    };
    return {widen(value >> 11, 5), widen((value >> 5) & 63, 6), widen(value & 31, 5), 255};
}

// The weighted mean of each colour channel, rounded down: 255 and 0 with weights 2 and 1 give 510
// / 3 = 170. Alpha is set to 255; DecodeS3tc replaces it for DXT5.
Color32 Mix(Color32 a, Color32 b, int weightA, int weightB) {
    const int sum = weightA + weightB;
    const auto mix = [&](int x, int y) { return std::uint8_t((x * weightA + y * weightB) / sum); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

/// The colours of a DXT1 or DXT5 colour block. A DXT1 block whose first end point is not the larger has three
/// colours and black; the colour block of DXT5 always has four.
std::array<Color32, 4> Palette(const unsigned char* block, bool fourAlways) {
    // The end points are little-endian 16-bit values. They are compared in that packed form, as
    // their order is what selects the mode in DXT1.
    const unsigned first = block[0] | (block[1] << 8), second = block[2] | (block[3] << 8);
    const Color32 a = From565(first), b = From565(second);
    if (fourAlways || first > second) return {a, b, Mix(a, b, 2, 1), Mix(a, b, 1, 2)};
    return {a, b, Mix(a, b, 1, 1), Color32{0, 0, 0, 255}};
}

// The order of the two end points selects the mode. With 255 and 0, six steps lie between them,
// from 1530 / 7 = 218 down to 255 / 7 = 36. With 0 and 255 there are four, 51 to 204, and the last
// two entries are exactly 0 and 255. Equal end points take the second branch.
std::array<std::uint8_t, 8> AlphaPalette(const unsigned char* block) {
    const int a = block[0], b = block[1];
    std::array<std::uint8_t, 8> values{std::uint8_t(a), std::uint8_t(b)};
    if (a > b) {
        for (int i = 1; i < 7; ++i) values[i + 1] = std::uint8_t(((7 - i) * a + i * b) / 7);
    } else {
        for (int i = 1; i < 5; ++i) values[i + 1] = std::uint8_t(((5 - i) * a + i * b) / 5);
        values[6] = 0;
        values[7] = 255;
    }
    return values;
}

// Unpacks block by block: a palette from the end points, then one index into it for each pixel.
// The level's data must be laid out as EncodeS3tc writes it for the same format and size.
Image DecodeS3tc(const BlockLevel& level, TextureFormat format) {
    Image image(level.width, level.height);
    const int across = BlocksAlong(level.width), up = BlocksAlong(level.height);
    const bool alpha = format == TextureFormat::Dxt5;
    const std::size_t blockBytes = BytesPerBlock(format);
    for (int blockY = 0; blockY < up; ++blockY) {
        for (int blockX = 0; blockX < across; ++blockX) {
            const auto* block = reinterpret_cast<const unsigned char*>(
                &level.data[(std::size_t(blockY) * across + blockX) * blockBytes]);
            // A DXT5 block holds 8 bytes of alpha, then 8 of colour; a DXT1 block is the colour
            // part alone.
            const unsigned char* colour = alpha ? block + 8 : block;
            const auto palette = Palette(colour, alpha);
            // The last byte is made unsigned first: as an int, a value of 128 or more would be
            // shifted into the sign bit.
            const unsigned indices = colour[4] | (colour[5] << 8) | (colour[6] << 16) | (unsigned(colour[7]) << 24);
            std::uint64_t alphaIndices = 0;
            // Sixteen 3-bit indices fill 6 bytes and some straddle two of them, so they are joined
            // into one number before being picked apart.
            for (int i = 0; i < 6; ++i) alphaIndices |= std::uint64_t(block[2 + i]) << (8 * i);
            const auto alphas = AlphaPalette(block);
            for (int i = 0; i < 16; ++i) {
                // Pixel i sits at column i % 4 and row i / 4 of its block, lowest bits first.
                // Pixel 5 is column 1, row 1, with its colour index in bits 10 and 11 and its
                // alpha index in bits 15 to 17.
                const int x = blockX * BlockSide + i % BlockSide, y = blockY * BlockSide + i / BlockSide;
                // Drops the padding that GatherBlock added past the edge.
                if (x >= level.width || y >= level.height) continue;
                Color32 pixel = palette[(indices >> (2 * i)) & 3];
                if (alpha) pixel.a = alphas[(alphaIndices >> (3 * i)) & 7];
                image.At(x, y) = pixel;
            }
        }
    }
    return image;
}

// The library writes straight into the new image's pixels, so the image must be at its full size
// before the call.
Image DecodeAstc(const BlockLevel& level) {
    Image image(level.width, level.height);
    void* slice = image.Pixels().data();
    astcenc_image output = AstcImage(level.width, level.height, &slice);
    astcenc_context& context = AstcFor(true);
    const auto result = astcenc_decompress_image(&context, reinterpret_cast<const std::uint8_t*>(level.data.data()),
                                                 level.data.size(), &output, &Straight, 0);
    astcenc_decompress_reset(&context);
    if (result != ASTCENC_SUCCESS) throw std::runtime_error(astcenc_get_error_string(result));
    return image;
}

// Compares whole words between spaces, since a plain search would also find a name that is merely
// the start of a longer one. After the last word, find gives npos, which min turns into the end of
// the string.
bool Offers(std::string_view extensions, std::string_view name) {
    for (std::size_t start = 0; start < extensions.size();) {
        const std::size_t end = std::min(extensions.find(' ', start), extensions.size());
        if (extensions.substr(start, end - start) == name) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

BlockSupport BlockSupport::FromExtensions(std::string_view extensions) {
    // Some drivers name S3TC by its formats: DXT1 in one extension, DXT3 and DXT5 in others.
    const bool dxt5 = Offers(extensions, "GL_ANGLE_texture_compression_dxt5") ||
                      Offers(extensions, "GL_CHROMIUM_texture_compression_dxt5");
    // DXT1 by itself does not count as S3TC, because ChooseBlockFormat answers Dxt5 for a picture
    // with alpha whenever this flag is set.
    return {.s3tc = Offers(extensions, "GL_EXT_texture_compression_s3tc") ||
                    (Offers(extensions, "GL_EXT_texture_compression_dxt1") && dxt5),
            .astc = Offers(extensions, "GL_KHR_texture_compression_astc_ldr") ||
                    Offers(extensions, "GL_OES_texture_compression_astc")};
}

std::optional<TextureFormat> ChooseBlockFormat(const BlockSupport& offered, bool hasAlpha) {
    if (offered.s3tc) return hasAlpha ? TextureFormat::Dxt5 : TextureFormat::Dxt1;
    if (offered.astc) return TextureFormat::Astc4x4;
    return std::nullopt;
}

std::size_t Blocks::Size() const {
    std::size_t size = 0;
    for (const BlockLevel& level : levels) size += level.data.size();
    return size;
}

// A block is paid for in full however little of it is used: 5 x 3 pixels in DXT1 take 2 x 1
// blocks, 16 bytes. The first factor is widened so that the product is not computed in int.
std::size_t BlockBytes(TextureFormat format, int width, int height) {
    return std::size_t(BlocksAlong(width)) * BlocksAlong(height) * BytesPerBlock(format);
}

void ForEachMipLevel(const Image& top, bool bleeds, const std::function<void(const Image&)>& use) {
    Image level;
    // From the second round on, `above` is `level` itself, so each level is halved from the
    // previous one after its bleeding. `use` must not keep the reference, as the next round
    // overwrites the image. A 1 x 1 picture has no levels below it.
    for (const Image* above = &top; std::max(above->Width(), above->Height()) > 1; above = &level) {
        level = above->Halved();
        if (bleeds) level.BleedColors();
        use(level);
    }
}

Blocks EncodeBlocks(const Image& image, TextureFormat format, bool mipMaps) {
    if (!IsBlockFormat(format)) throw std::invalid_argument("Not a block format");
    Blocks blocks{format, {Encode(image, format)}};
    if (mipMaps) {
        // DXT1 is used as opaque, so it has no clear pixels to bleed. A 16 x 16 picture in DXT5
        // gets levels of 256, 64, 16, 16 and 16 bytes, as even one pixel needs a block.
        ForEachMipLevel(image, format != TextureFormat::Dxt1,
                        [&](const Image& level) { blocks.levels.push_back(Encode(level, format)); });
    }
    return blocks;
}

Image DecodeBlocks(const BlockLevel& level, TextureFormat format) {
    if (!IsBlockFormat(format)) throw std::invalid_argument("Not a block format");
    return format == TextureFormat::Astc4x4 ? DecodeAstc(level) : DecodeS3tc(level, format);
}

}  // namespace Kiro
