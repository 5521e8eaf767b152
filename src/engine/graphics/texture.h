#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/graphics/gpu/object.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture_blocks.h"
#include "engine/math/geometry.h"

namespace Kiro {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

/// Whatever a shader can sample: a Texture or a RenderTarget.
class TextureSource {
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    virtual ~TextureSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

protected:
    TextureSource() = default;
    TextureSource(const TextureSource&) = default;

private:
    friend class Gpu::Device;

    /// The GL name of the up-to-date pixels.
    virtual unsigned Prepare(Gpu::Device& device) const = 0;
    virtual bool IsFilterable() const { return true; }
    virtual bool HasMipMaps() const { return false; }
};

/// An image that can be drawn with. Its pixels stay readable; the GPU gets its copy on first use and after a change.
/// A texture that knows the file its pixels were decoded from forgets them once the GPU has its copy, or a few frames
/// after decoding when it is not drawn, and decodes the file again when they are asked for: a picture costs its file
/// and its GPU copy, not its pixels as well. Its GPU copy goes too once it has not been drawn for a couple of seconds.
///
/// A texture that is only sampled may be compressed: the workers encode it in the block format that the device offers,
/// with every mip level, and the GPU holds those blocks from then on. Its pixels still read as they were decoded.
class Texture final : public TextureSource, public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Image image, TextureFormat format = TextureFormat::Rgba32, bool mipMaps = true);
    /// Clear pixels, or black ones in a format without alpha.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba32, bool mipMaps = false);

    /// Blocks as they are, such as those a worker has encoded: reading its pixels decodes the blocks (see IsReadable)
    /// until it is given the file they were encoded from (KeepFile). It counts as compressed.
    explicit Texture(Blocks blocks);
    ~Texture() override;

    /// From a PNG or JPEG file, as Rgb24 when it is opaque; null when it cannot be read.
    static std::shared_ptr<Texture> Decode(std::string_view file, std::string name = {});
    /// The same, but the pixels are decoded later, on a worker thread, and taken by DecodeWaiting; or at the latest,
    /// on this thread if need be, as soon as the texture is drawn or its pixels or format are asked for. Its size is
    /// known at once. Null when the file states no size; a file that then turns out damaged gives clear pixels. For
    /// files that ship with the application, which are rarely damaged. A clear picture's colours come bled
    /// (Image::BleedColors) by whoever decodes it, so that its upload only copies it.
    /// With `compress`, the worker that decodes it also encodes it (see Compress).
    static std::shared_ptr<Texture> DecodeLater(Bytes file, std::string name = {}, bool compress = false);
    /// Takes the pixels of waiting textures that the workers have decoded, and decodes those that no worker has begun,
    /// oldest first, until `budgetSeconds` have passed, and at least one, waiting for its worker if need be. Those
    /// queued in this frame are left to the workers until the next, unless they are done. A screen that loads many
    /// pictures then costs a few milliseconds a frame instead of stalling one. Textures decoded from a file they keep,
    /// here or elsewhere, forget their pixels a few frames later, drawn or not, and their GPU copy when they have not
    /// been drawn for a while. Once a frame, before anything is drawn; main thread only.
    static void DecodeWaiting(double budgetSeconds);
    /// For the application, once the screen it has built has come to rest, with nothing more on its way: the blocks of
    /// the pictures it loaded and has not drawn go back to their files now, rather than some frames later. Main thread
    /// only.
    static void LetGoOfUndrawn();
    /// For Resources::Load: a .png or .jpg file, named after the end of the path, decoded later and compressed.
    static std::shared_ptr<Texture> LoadResource(std::string_view path);
    /// The textures that have a GPU copy now and could be made again from their files, which is what the screen has
    /// drawn in the last couple of seconds. Whatever hides a screen for longer keeps this, so that the screen's first
    /// frame when it comes back neither decodes nor uploads them one after the other (StayOnGpu, DecodeAhead). Holds
    /// none of them. Main thread only.
    static std::vector<std::weak_ptr<const Texture>> OnGpuFromFiles();

    /// What the device samples as it is, as found when the context started. Main thread only.
    static BlockSupport OfferedBlocks();

    /// Shared textures of one pixel. Black is clear as well.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Black();

    int Width() const override { return _hasPixels ? _image.Width() : _fileSize[0]; }
    int Height() const override { return _hasPixels ? _image.Height() : _fileSize[1]; }
    /// The block format once the texture has been compressed, else the channels that count.
    TextureFormat Format() const;
    /// Which channels of the pixels count, whatever the GPU holds: Rgba32, Rgb24 or Alpha8.
    TextureFormat Channels() const { return _decoding ? (Decoded(), _format) : _format; }
    bool HasMipMaps() const override { return _mipMaps; }

    /// Good until the texture is next drawn or the next frame, for its pixels may be forgotten then.
    const Image& GetImage() const { return Decoded(); }
    /// False while it waits to be decoded, for the first time or ahead of a draw (see DecodeAhead).
    bool IsDecoded() const { return !_decoding; }
    /// Whether the pixels are in memory now, rather than only in the file and on the GPU.
    bool HoldsPixels() const { return _hasPixels; }
    /// Whether its pixels can be read from memory or a file as they were given. A texture held only in blocks reads
    /// as its blocks decode, which is near but not the same; its raw data copies it exactly.
    bool IsReadable() const { return _file || _decoding || !_blocks; }
    /// The blocks of the first level of a compressed texture that holds them in memory; nothing otherwise.
    std::optional<Blocks> RawData() const;
    /// For what only samples the texture: from now on, where the device offers a block format, a worker encodes the
    /// pixels in it (at high quality, with mip levels if the texture has them) and the GPU holds the blocks. Until the
    /// blocks are done, it is drawn as it is. The file, if it keeps one, still gives its pixels; one without a file
    /// keeps the blocks instead of the pixels. After the GPU lets it go, it is encoded again on a worker from its file
    /// when it is drawn, or decoded ahead (DecodeAhead). Changing its pixels ends this. Main thread only.
    void Compress();
    /// Compress, for pixels without a file that are read again and must read as they were given, such as a snapshot
    /// that is shown and may be shared later: the worker also encodes them in a PNG file, which the texture keeps in
    /// their place.
    void CompressKeepingPixels();
    bool IsCompressed() const { return _blockFormat.has_value(); }
    /// The bytes that its GPU copy takes, or 0 without one.
    std::size_t GpuBytes() const { return _gpu.object ? _gpuBytes : 0; }
    struct GpuTotals {
        std::size_t held = 0;    ///< What the textures' GPU copies take.
        std::size_t asRgba = 0;  ///< What the same copies, with the same levels, would take uncompressed.
    };
    /// Of every texture's GPU copy, now. Main thread only.
    static GpuTotals AllGpuBytes();
    /// Whether the GPU has a copy now.
    bool IsOnGpu() const { return bool(_gpu.object); }
    /// For a texture that is about to be drawn: when its pixels have been forgotten and the GPU has no copy, a worker
    /// decodes its file again now, so that the frame that draws it only takes the pixels, or waits for them, instead
    /// of decoding there, one picture after the other. Nothing otherwise. Main thread only.
    void DecodeAhead() const;
    /// For what hides a screen for a while and will show it again: the texture keeps its GPU copy as if it had been
    /// drawn in this frame. Once a frame, for as long as it is to stay.
    void StayOnGpu() const;
    /// For what stops showing the texture: unless it is drawn again within this frame or the next, a texture that can
    /// be made again from its file leaves the GPU at the start of the frame after, rather than a couple of seconds
    /// later.
    void LeaveGpuSoon() const;
    /// The size may change. The texture forgets any file it knew.
    void SetImage(Image image);
    /// The pixels themselves, to change in place, within the channels of the format: the GPU gets them when the
    /// texture is next drawn, and no second copy is kept. The texture forgets any file it knew. Good until the next
    /// call of SetImage.
    Image& EditImage();
    /// The file that its present pixels were decoded from, whole, so that they can be forgotten (see above). Unless the
    /// texture is drawn within a few frames, they are forgotten then. Main thread only.
    void KeepFile(Bytes file);

private:
    friend class Gpu::Device;

    struct Decoding;
    struct Encoding;

    unsigned Prepare(Gpu::Device& device) const override;
    const Image& Decoded() const;
    /// Finishes a texture that is decoded later, with its pixels and whether they are opaque or, when that fails,
    /// clear ones.
    void Take(std::optional<Image> image, bool opaque, std::optional<Blocks> blocks) const;
    /// Takes the pixels of a decoding, without decoding the file again when blocks came instead.
    void TakeDecoding() const;
    void TakeEncoding() const;
    /// A worker decodes the kept file again, and encodes it where the texture is compressed.
    void QueueDecoding() const;
    void DropGpuCopy() const;
    /// For the device, once it has uploaded the texture.
    void HoldOnGpu(std::size_t bytes, std::size_t asRgba) const;
    /// Hands the pixels to a worker to encode, unless one is at it or the device offers no block format.
    void StartEncoding() const;
    /// Takes the blocks of a finished encoding.
    void TakeBlocks(Blocks blocks) const;
    /// Drops the blocks and the encoding, for pixels that change.
    void StopCompressing();
    /// Lets go of the pixels if they can be decoded again. For the device, once they are on the GPU.
    void ForgetPixels() const;
    /// Lets go of blocks that the GPU has not taken, if the file gives them again: the texture is then encoded again
    /// when it is decoded ahead or drawn.
    void ForgetBlocks() const;
    /// ForgetBlocks for every texture whose blocks were made before this frame and have not been drawn.
    static void LetGoOfBlocksMadeBefore(std::int64_t frame);

    /// The encoded pixels of a texture that is decoded later, shared with the worker that decodes them, and the size
    /// they state.
    mutable std::shared_ptr<Decoding> _decoding;
    mutable std::array<int, 2> _fileSize{};
    /// The encoded pixels once they have been decoded, to decode them again after they were forgotten.
    mutable std::optional<Bytes> _file;
    mutable bool _hasPixels = true;       ///< `_image` holds the pixels.
    mutable bool _forgottenBled = false;  ///< The pixels were bled when forgotten, so they are bled again when decoded.
    mutable std::int64_t _lastDrawn = 0;  ///< The frame.
    mutable Image _image;
    mutable TextureFormat _format;
    bool _mipMaps;
    mutable bool _compress = false;
    /// Asked to keep its pixels in a file of its own once they are encoded (CompressKeepingPixels).
    bool _keepsPixels = false;
    /// Once a worker has encoded it.
    mutable std::optional<TextureFormat> _blockFormat;
    /// What the GPU gets next; kept after the upload only where there is no file to encode again from.
    mutable std::optional<Blocks> _blocks;
    mutable std::shared_ptr<Encoding> _encoding;
    mutable std::size_t _gpuBytes = 0, _gpuBytesAsRgba = 0;
    mutable Gpu::Mirror _gpu;
    [[no_unique_address]] LiveCounted<LiveKind::Texture> _counted;
};

/// A rectangle of a texture, for the interface.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  ///< In pixels.
    Vector2 pivot{0.5f, 0.5f};  ///< As a share of the rectangle.
    Vector4 border;             ///< Pixels on the left, bottom, right and top that a sliced image does not stretch.
    float pixelsPerUnit = 100;

    /// The whole of a texture; null for none.
    static std::shared_ptr<Sprite> Of(std::shared_ptr<Texture> texture);
    /// For Resources::Load: the whole of the texture at this path.
    static std::shared_ptr<Sprite> LoadResource(std::string_view path);

    /// `rect` as shares of the texture.
    Rect UvRect() const;
};

}  // namespace Kiro
