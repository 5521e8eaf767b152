#include "frame/rendering/textures.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics.h"
#include "frame/errors.h"

namespace PLIX {

namespace {

std::shared_ptr<Texture> Scaled(const Texture& texture, int width, int height, bool mipMaps) {
    // The first pixels of both pictures coincide, so scaling to the same size changes nothing.
    const Vector2 firstPixel = 0.5f / Vector2(texture.Width(), texture.Height());
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 place = firstPixel + Vector2(x, y) / Vector2(width, height);
            image.At(x, y) = Color32::From(texture.GetImage().SampleBilinear(place));
        }
    }
    return std::make_shared<Texture>(std::move(image), texture.Channels(), mipMaps);
}

/// What is left of the texture within the padding; empty when that is nothing.
PixelRect Within(const Texture& texture, const Vector4& padding) {
    return {int(padding.x), int(padding.y), std::max(texture.Width() - int(padding.x + padding.z), 0),
            std::max(texture.Height() - int(padding.y + padding.w), 0)};
}

std::shared_ptr<Texture> Cropped(const Texture& texture, int margin) {
    const PixelRect area = Within(texture, Texture2DExtensions::GetPadding(texture, margin));
    return area.IsEmpty() ? nullptr
                          : std::make_shared<Texture>(texture.GetImage().Cropped(area), TextureFormat::Rgba32, false);
}

}  // namespace

std::shared_ptr<Texture> Utils::CopyTexture(const Texture& source) {
    // A texture that holds nothing but blocks would read only as near as they decode; its raw data copies it exactly.
    // There is no third case: a texture that cannot be read holds its blocks.
    if (!source.IsReadable()) {
        if (auto blocks = source.RawData()) return std::make_shared<Texture>(std::move(*blocks));
    }
    return std::make_shared<Texture>(source.GetImage(), TextureFormat::Rgba32, false);
}

std::shared_ptr<Texture> Utils::LoadTextureFromImage(const std::filesystem::path& path) {
    const auto file = Files::Read(path);
    if (!file) throw FileNotFoundError("Cannot read " + path.string());
    auto texture = Texture::Decode(*file, path.filename());
    if (!texture) throw FormatError(path.string() + " is neither PNG nor JPEG");
    return texture;
}

std::shared_ptr<Texture> Utils::CreateTextureForColor(const Color& color, int sizeX, int sizeY) {
    return std::make_shared<Texture>(Image(sizeX, sizeY, Color32::From(color)), TextureFormat::Rgb24, false);
}

std::shared_ptr<Texture> Utils::BlitTextures(const std::shared_ptr<TextureSource>& texture, const Material& material) {
    Material showing = material;
    showing.SetMainTexture(texture);
    const auto target = std::make_shared<RenderTarget>(texture->Width(), texture->Height());
    Graphics::Blit(texture, target, showing);
    return std::make_shared<Texture>(Graphics::ReadPixels(target), TextureFormat::Rgb24, false);
}

std::shared_ptr<Texture> Utils::ScaleTexture(const Texture& texture, int targetWidth, int targetHeight) {
    auto scaled = Scaled(texture, targetWidth, targetHeight, false);
    scaled->Compress();
    return scaled;
}

std::shared_ptr<Texture> Utils::TrimImage(std::shared_ptr<Texture> texture) {
    auto trimmed = Cropped(*texture, 0);
    return trimmed ? trimmed : texture;
}

Sprite Utils::CreateSpriteFromTexture(std::shared_ptr<Texture> texture) {
    const Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return {std::move(texture), whole};
}

Color Utils::AdjustForAbsorbance(const Color& color, float absorbance) {
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    if (same(absorbance, 0)) return Color::Black.WithAlpha(color.a);
    if (same(absorbance, 1)) return Color::White.WithAlpha(color.a);
    if (same(color.r, color.g) && same(color.r, color.b)) return {absorbance, absorbance, absorbance, color.a};

    // No power moves a channel that is exactly 0 or 1.
    const Color lifted = color * 0.98f + Color::White * 0.01f;
    const auto raised = [&](float power) {
        return Color{std::pow(lifted.r, power), std::pow(lifted.g, power), std::pow(lifted.b, power), lifted.a};
    };
    float low = 0, high = 1000, power = 1;
    for (int step = 0; step < 100; ++step) {
        const Color tried = raised(power);
        const float grey = GreyScale(tried.r, tried.g, tried.b);
        if (same(grey, absorbance)) break;
        (grey < absorbance ? high : low) = power;
        power = (low + high) / 2;
    }
    return raised(power);
}

std::shared_ptr<Texture> Texture2DExtensions::ScaleTexture(const Texture& texture, int targetWidth, int targetHeight) {
    return Scaled(texture, targetWidth, targetHeight, true);
}

bool Texture2DExtensions::HasAlpha(const Texture& texture) {
    const TextureFormat format = texture.Format();
    return format == TextureFormat::Rgba32 || format == TextureFormat::Alpha8 || format == TextureFormat::Dxt5;
}

Vector4 Texture2DExtensions::GetPadding(const Texture& texture, int offset) {
    const Vector2Int size(texture.Width(), texture.Height());
    Vector2Int min = size, max;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (texture.GetImage().At(x, y).a == 0) continue;
            min = glm::min(min, {x, y});
            max = glm::max(max, {x, y});
        }
    }
    return glm::max(glm::ivec4(min, size - 1 - max) - offset, 0);
}

std::shared_ptr<Texture> Texture2DExtensions::CreateCroppedTexture(const Texture& texture) {
    return Cropped(texture, 3);
}

Sprite Texture2DExtensions::CreateSpriteAndBoundsData(std::shared_ptr<Texture> texture, Rect& imageInfo) {
    const Vector4 padding = GetPadding(*texture, 0);
    const PixelRect visible = Within(*texture, padding);
    imageInfo = {(padding.x - padding.z) / 2, (padding.y - padding.w) / 2, float(visible.width), float(visible.height)};
    return {std::move(texture), {padding.x, padding.y, imageInfo.width, imageInfo.height}};
}

}  // namespace PLIX
