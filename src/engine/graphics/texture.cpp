#include "engine/graphics/texture.h"

#include "engine/graphics/gpu/device.h"
#include "engine/io/resources.h"

namespace Kiro {

namespace {

/// Made anew whenever nobody holds it, so that it never shows as a leak.
std::shared_ptr<Texture> SharedPixel(std::weak_ptr<Texture>& kept, const char* name, Color32 color) {
    auto texture = kept.lock();
    if (!texture) {
        kept = texture = std::make_shared<Texture>(Image(1, 1, color), TextureFormat::Rgba32, false);
        texture->name = name;
    }
    return texture;
}

}  // namespace

Texture::Texture(Image image, TextureFormat format, bool mipMaps) : _format(format), _mipMaps(mipMaps) {
    SetImage(std::move(image));
}

Texture::Texture(int width, int height, TextureFormat format, bool mipMaps)
    : Texture(Image(width, height), format, mipMaps) {}

std::shared_ptr<Texture> Texture::Decode(std::string_view file, std::string name) {
    auto image = Image::Decode(file);
    if (!image) return nullptr;
    const TextureFormat format = image->IsOpaque() ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    auto texture = std::make_shared<Texture>(std::move(*image), format);
    texture->name = std::move(name);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadResource(std::string_view path) {
    const auto file = Resources::Read(path, {".png", ".jpg"});
    return file ? Decode(*file, std::string(path.substr(path.rfind('/') + 1))) : nullptr;
}

std::shared_ptr<Texture> Texture::White() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "White", {255, 255, 255, 255});
}

std::shared_ptr<Texture> Texture::Black() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "Black", {0, 0, 0, 0});
}

void Texture::SetImage(Image image) {
    _image = std::move(image);
    if (_format == TextureFormat::Rgb24) {
        for (Color32& pixel : _image.Pixels()) pixel.a = 255;
    } else if (_format == TextureFormat::Alpha8) {
        for (Color32& pixel : _image.Pixels()) pixel = {255, 255, 255, pixel.a};
    }
    _gpu.stale = true;
}

unsigned Texture::Prepare(Gpu::Device& device) const { return device.Upload(*this); }

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return std::make_shared<Sprite>(Sprite{std::move(texture), whole});
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) { return Of(Resources::Load<Texture>(path)); }

Rect Sprite::UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const Vector2 size(texture->Width(), texture->Height());
    return Rect::FromMinMax(rect.Min() / size, rect.Max() / size);
}

}  // namespace Kiro
