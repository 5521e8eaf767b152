#include "avatar/figure/skin_paint_maps.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"

namespace PLIX::ZadaviVIZ::SkinPaintMaps {

namespace {

struct Recolouring {
    std::weak_ptr<TextureSource> source;
    Color skin;
    std::weak_ptr<TextureSource> recoloured;
};

/// A figure shows a handful of maps in one or two colours, so a short list that forgets what has gone will do.
std::vector<Recolouring>& Kept() {
    static std::vector<Recolouring> kept;
    return kept;
}

bool SameObject(const std::weak_ptr<TextureSource>& kept, const std::shared_ptr<TextureSource>& given) {
    return !kept.owner_before(given) && !given.owner_before(kept);
}

/// The skin pass of the picture shader, on the pixels themselves: the shift towards the wanted colour fades out
/// between 0.03 and 0.1 from either of the two tones that mark skin.
void ShiftSkin(Image& pixels, const Color& skin, const Material& shader) {
    const Vector3 wanted(skin.r, skin.g, skin.b);
    std::array<Vector3, 2> tones;
    for (int i = 0; const char* tone : {"_LightSkin", "_DeepSkin"}) {
        const Color known = shader.GetColor(tone);
        tones[i++] = {known.r, known.g, known.b};
    }
    const auto byte = [](float value) { return std::uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    constexpr float far = 0.1f;
    pixels.ChangeColors([&](Color32 pixel) {
        const Vector3 colour = Vector3(pixel.r, pixel.g, pixel.b) / 255.0f;
        // Most of a map is far from both tones, and stays as it is.
        const auto isFar = [&](const Vector3& tone) { return glm::dot(colour - tone, colour - tone) >= far * far; };
        if (isFar(tones[0]) && isFar(tones[1])) return pixel;
        Vector3 shifted = colour;
        for (const Vector3& tone : tones) {
            const float t = std::clamp((glm::distance(colour, tone) - far) / (0.03f - far), 0.0f, 1.0f);
            shifted += (wanted - tone) * (t * t * (3.0f - 2.0f * t));
        }
        return Color32{byte(shifted.x), byte(shifted.y), byte(shifted.z), pixel.a};
    });
}

std::shared_ptr<TextureSource> Recolour(const std::shared_ptr<TextureSource>& source, const Color& skin) {
    constexpr int skinPass = 6;
    const auto material = Material::Create("Hidden/AdjustUV");
    // A picture whose pixels are at hand is recoloured here: no program, no target and no upload of the source.
    if (const auto* texture = dynamic_cast<const Texture*>(source.get());
        texture && texture->Channels() != TextureFormat::Alpha8 && !texture->GetImage().IsEmpty()) {
        Image pixels = texture->GetImage();
        // What the shader would have sampled: the GPU copy of a picture with clear pixels is bled.
        if (texture->Channels() == TextureFormat::Rgba32) pixels.BleedColors();
        ShiftSkin(pixels, skin, *material);
        auto recoloured = std::make_shared<Texture>(std::move(pixels), texture->Channels(), false);
        recoloured->name = "rt1";
        return recoloured;
    }
    material->SetMainColor(skin);
    auto recoloured = std::make_shared<RenderTarget>(source->Width(), source->Height());
    recoloured->name = "rt1";
    Graphics::Blit(source, recoloured, *material, skinPass);
    return recoloured;
}

}  // namespace

std::shared_ptr<TextureSource> Recoloured(const std::shared_ptr<TextureSource>& source, const Color& skin) {
    auto& kept = Kept();
    std::erase_if(kept, [](const Recolouring& each) { return each.source.expired() || each.recoloured.expired(); });
    const auto found = std::ranges::find_if(
        kept, [&](const Recolouring& each) { return each.skin == skin && SameObject(each.source, source); });
    if (found != kept.end()) {
        if (auto shared = found->recoloured.lock()) return shared;
    }
    auto recoloured = Recolour(source, skin);
    kept.push_back({source, skin, recoloured});
    return recoloured;
}

}  // namespace PLIX::ZadaviVIZ::SkinPaintMaps
