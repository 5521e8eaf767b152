#include "avatar/figure/skin_paint_maps.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"

namespace PLIX::ZadaviVIZ::SkinPaintMaps {

namespace {

struct Recolouring {
    std::weak_ptr<TextureSource> source;
    Color skin;
    std::weak_ptr<RenderTarget> recoloured;
};

/// A figure shows a handful of maps in one or two colours, so a short list that forgets what has gone will do.
std::vector<Recolouring>& Kept() {
    static std::vector<Recolouring> kept;
    return kept;
}

bool SameObject(const std::weak_ptr<TextureSource>& kept, const std::shared_ptr<TextureSource>& given) {
    return !kept.owner_before(given) && !given.owner_before(kept);
}

std::shared_ptr<RenderTarget> Recolour(const std::shared_ptr<TextureSource>& source, const Color& skin) {
    constexpr int skinPass = 6;
    const auto material = Material::Create("Hidden/AdjustUV");
    material->SetMainColor(skin);
    auto recoloured = std::make_shared<RenderTarget>(source->Width(), source->Height());
    recoloured->name = "rt1";
    Graphics::Blit(source, recoloured, *material, skinPass);
    return recoloured;
}

}  // namespace

std::shared_ptr<RenderTarget> Recoloured(const std::shared_ptr<TextureSource>& source, const Color& skin) {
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
