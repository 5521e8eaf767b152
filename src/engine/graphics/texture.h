#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/live_count.h"
#include "engine/graphics/gpu/object.h"
#include "engine/graphics/image.h"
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

/// Which channels of a texture count. The others read as 1.
enum class TextureFormat { Rgba32, Rgb24, Alpha8 };

/// An image that can be drawn with. Its pixels stay readable; the GPU gets its copy on first use and after a change.
class Texture final : public TextureSource {
public:
    explicit Texture(Image image, TextureFormat format = TextureFormat::Rgba32, bool mipMaps = true);
    /// Clear pixels, or black ones in a format without alpha.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba32, bool mipMaps = false);

    /// From a PNG or JPEG file, as Rgb24 when it is opaque; null when it cannot be read.
    static std::shared_ptr<Texture> Decode(std::string_view file, std::string name = {});
    /// The same, but the pixels are decoded later, on a worker thread, and taken by DecodeWaiting; or at the latest,
    /// on this thread if need be, as soon as the texture is drawn or its pixels or format are asked for. Its size is
    /// known at once. Null when the file states no size; a file that then turns out damaged gives clear pixels. For
    /// files that ship with the application, which are rarely damaged.
    static std::shared_ptr<Texture> DecodeLater(Bytes file, std::string name = {});
    /// Takes the pixels of waiting textures that the workers have decoded, and decodes those that no worker has begun,
    /// oldest first, until `budgetSeconds` have passed, and at least one. A screen that loads many pictures then costs
    /// a few milliseconds a frame instead of stalling one. Main thread only.
    static void DecodeWaiting(double budgetSeconds);
    /// For Resources::Load: a .png or .jpg file, named after the end of the path, decoded later.
    static std::shared_ptr<Texture> LoadResource(std::string_view path);

    /// Shared textures of one pixel. Black is clear as well.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Black();

    int Width() const override { return _decoding ? _fileSize[0] : _image.Width(); }
    int Height() const override { return _decoding ? _fileSize[1] : _image.Height(); }
    TextureFormat Format() const { return Decoded(), _format; }
    bool HasMipMaps() const override { return _mipMaps; }

    const Image& GetImage() const { return Decoded(); }
    /// False while it waits to be decoded.
    bool IsDecoded() const { return !_decoding; }
    /// The size may change.
    void SetImage(Image image);

private:
    friend class Gpu::Device;

    struct Decoding;

    unsigned Prepare(Gpu::Device& device) const override;
    const Image& Decoded() const;
    /// Finishes a texture that is decoded later, with its pixels or, when that fails, clear ones.
    void Take(std::optional<Image> image) const;

    /// The encoded pixels of a texture that is decoded later, shared with the worker that decodes them, and the size
    /// they state.
    mutable std::shared_ptr<Decoding> _decoding;
    std::array<int, 2> _fileSize{};
    mutable Image _image;
    mutable TextureFormat _format;
    bool _mipMaps;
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
