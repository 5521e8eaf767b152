/*
 * Reads PNG through libpng's simplified interface and JPEG through TurboJPEG, and writes both.
 * Decode and ReadSize choose the format by the first bytes and let IsSensibleSize judge the header
 * before pixels are allocated. Images start at the bottom row and files at the top, so each
 * direction turns the rows over. Failed decoding gives an empty optional, while failed encoding
 * throws. Library state belongs to PngFile or JpegHandle, which release it on every way out.
 */
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "engine/graphics/image.h"

namespace Kiro {

namespace {

using JpegHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

/// Past this many pixels, the tightest compression would stall a frame noticeably.
constexpr std::size_t QuickPngPixels = 512 * 512;

// Owns what libpng allocates behind a png_image. libpng expects the structure zeroed apart from
// its version before reading or writing begins. It cannot be copied, since two copies would free
// the same state.
struct PngFile : png_image {
    PngFile() : png_image{} { version = PNG_IMAGE_VERSION; }
    PngFile(const PngFile&) = delete;
    ~PngFile() { png_image_free(this); }

    /// Files start at the top, and a negative stride turns them over.
    png_int_32 BottomUpStride() const { return -png_int_32(PNG_IMAGE_ROW_STRIDE(*this)); }
};

// PNG sides are unsigned 32-bit numbers. Where long has 32 bits, a side above 2^31 - 1 turns
// negative and fails the first test; where it has 64, it fails the upper limit. Passing also makes
// the callers' casts to int lossless.
bool IsSensibleSize(long width, long height, int largestSide) {
    const long largest = std::min(largestSide, Image::MaxSide);
    return width > 0 && height > 0 && width <= largest && height <= largest;
}

std::optional<Image> DecodePng(std::string_view file, int largestSide) {
    PngFile png;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
    if (!IsSensibleSize(png.width, png.height, largestSide)) return {};
    // Set after the header is read, because reading it stores the file's own format here. Grey,
    // palette and RGB files are all converted to four bytes a pixel, and the stride below is
    // worked out from this format.
    png.format = PNG_FORMAT_RGBA;
    // Takes 16-bit files that name no colour space as sRGB instead of linear, which would change
    // their brightness.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image(int(png.width), int(png.height));
    // libpng wants the start of the buffer even with a negative stride. No background colour is
    // needed, as the alpha is kept.
    if (!png_image_finish_read(&png, nullptr, image.Pixels().data(), png.BottomUpStride(), nullptr)) return {};
    return image;
}

std::optional<Image> DecodeJpeg(std::string_view file, int largestSide) {
    const JpegHandle jpeg(tjInitDecompress(), tjDestroy);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int width = 0, height = 0, subsampling = 0, colorSpace = 0;
    if (tjDecompressHeader3(jpeg.get(), bytes, file.size(), &width, &height, &subsampling, &colorSpace) != 0) return {};
    if (!IsSensibleSize(width, height, largestSide)) return {};
    Image image(width, height);
    auto* pixels = reinterpret_cast<unsigned char*>(image.Pixels().data());
    // The scan limit makes a progressive file with an excessive number of scans fail, since a
    // small file could otherwise take very long to decode.
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS;
    // A pitch of 0 means rows without padding, as Image stores them. JPEG has no alpha, so it
    // comes out as 255. TurboJPEG also returns non-zero for mere warnings, so a file cut short is
    // refused and not returned half filled.
    if (tjDecompress2(jpeg.get(), bytes, file.size(), pixels, width, 0, height, TJPF_RGBA, flags) != 0) return {};
    return image;
}

}  // namespace

std::optional<Image> Image::Decode(std::string_view file, int largestSide) {
    if (file.starts_with("\x89PNG")) return DecodePng(file, largestSide);
    if (file.starts_with("\xff\xd8")) return DecodeJpeg(file, largestSide);
    return {};
}

// Stops after the header: no pixel is decoded or allocated.
std::optional<std::array<int, 2>> Image::ReadSize(std::string_view file, int largestSide) {
    if (file.starts_with("\x89PNG")) {
        PngFile png;
        if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
        if (!IsSensibleSize(png.width, png.height, largestSide)) return {};
        return std::array{int(png.width), int(png.height)};
    }
    if (file.starts_with("\xff\xd8")) {
        const JpegHandle jpeg(tjInitDecompress(), tjDestroy);
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        int width = 0, height = 0, subsampling = 0, colorSpace = 0;
        if (tjDecompressHeader3(jpeg.get(), bytes, file.size(), &width, &height, &subsampling, &colorSpace) != 0) {
            return {};
        }
        if (!IsSensibleSize(width, height, largestSide)) return {};
        return std::array{width, height};
    }
    return {};
}

Bytes Image::EncodePng() const {
    if (IsEmpty()) throw std::invalid_argument("An empty image cannot be written as PNG");
    PngFile png;
    png.width = png_uint_32(_width);
    png.height = png_uint_32(_height);
    png.format = IsOpaque() ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Exactly 512 * 512 = 262144 pixels still get the tighter compression; one more row switches
    // to the fast one.
    if (_pixels.size() > QuickPngPixels) png.flags |= PNG_IMAGE_FLAG_FAST;

    const void* samples = _pixels.data();
    std::vector<std::uint8_t> packed;
    if (png.format == PNG_FORMAT_RGB) {
        // libpng reads RGB samples as three adjacent bytes, so the alpha has to be squeezed out.
        // BottomUpStride follows the format: for a width of 10 it is -30 here and -40 with alpha.
        packed.resize(_pixels.size() * 3);
        auto out = packed.begin();
        for (const Color32 pixel : _pixels) out = std::ranges::copy(std::array{pixel.r, pixel.g, pixel.b}, out).out;
        samples = packed.data();
    }

    // An upper bound worked out from width, height and format, which must be set by now. The write
    // replaces it with the length used, and the buffer is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size, '\0');
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, samples, png.BottomUpStride(), nullptr)) {
        throw std::runtime_error(std::string("Cannot write PNG: ") + png.message);
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

// Alpha is not written, so clear pixels appear with whatever colour they store.
Bytes Image::EncodeJpeg(int quality) const {
    if (IsEmpty()) throw std::invalid_argument("An empty image cannot be written as JPEG");
    const JpegHandle jpeg(tjInitCompress(), tjDestroy);
    // The worst case for this subsampling, which must match the one passed below. With
    // TJFLAG_NOREALLOC the library relies on that room and leaves the buffer, which belongs to
    // `file`, where it is.
    unsigned long size = tjBufSize(_width, _height, TJSAMP_444);
    Bytes file(size, '\0');
    auto* out = reinterpret_cast<unsigned char*>(file.data());
    if (tjCompress2(jpeg.get(), reinterpret_cast<const unsigned char*>(_pixels.data()), _width, 0, _height, TJPF_RGBA,
                    &out, &size, TJSAMP_444, quality, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0) {
        throw std::runtime_error(std::string("Cannot write JPEG: ") + tjGetErrorStr2(jpeg.get()));
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

}  // namespace Kiro
