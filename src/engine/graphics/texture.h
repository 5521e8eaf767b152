#pragma once

#include <memory>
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
    /// For Resources::Load: a .png or .jpg file, named after the end of the path.
    static std::shared_ptr<Texture> LoadResource(std::string_view path);

    /// Shared textures of one pixel. Black is clear as well.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Black();

    int Width() const override { return _image.Width(); }
    int Height() const override { return _image.Height(); }
    TextureFormat Format() const { return _format; }
    bool HasMipMaps() const override { return _mipMaps; }

    const Image& GetImage() const { return _image; }
    /// The size may change.
    void SetImage(Image image);

private:
    friend class Gpu::Device;

    unsigned Prepare(Gpu::Device& device) const override;

    Image _image;
    TextureFormat _format;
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
