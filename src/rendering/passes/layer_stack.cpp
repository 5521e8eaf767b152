/*
 * Selects peeled layers, binds them for the composing shaders and works out which part of the
 * picture they touch, so that passes can restrict their blits to it.
 */
#include "rendering/passes/layer_stack.h"

#include <algorithm>
#include <optional>

#include "engine/graphics/graphics.h"
#include "frame/constants.h"

namespace PLIX::ZoruvARO::LayerStack {

using namespace Constants;

std::vector<RenderTargetPtr> Peeled(const RenderTextureSetDepthPeeling& set, int count) {
    // The clamp turns a negative count into an empty list.
    return {set.DpLayer.begin(), set.DpLayer.begin() + std::clamp(count, 0, int(set.DpLayer.size()))};
}

void Bind(Material& material, std::span<const RenderTargetPtr> layers, const RenderTargetPtr& reflections) {
    constexpr PropertyId ids[] = {SHADER_DP_LAYER0_TEX, SHADER_DP_LAYER1_TEX, SHADER_DP_LAYER2_TEX,
                                  SHADER_DP_LAYER3_TEX};
    const std::shared_ptr<TextureSource> nothing = Texture::Black();
    // Unused slots get black, so that no texture from an earlier draw is left in them.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        ShaderGlobals().SetTexture(ids[i], i < layers.size() ? layers[i] : nothing);
    ShaderGlobals().SetTexture(SHADER_DP_LAYER0_REFT_TEX, layers.empty() ? nothing : reflections);
    // Two layers or fewer set neither keyword; four set both.
    material.SetKeyword(KW_USE_LAYER3, layers.size() > 2);
    material.SetKeyword(KW_USE_LAYER4, layers.size() > 3);
}

Rect VisibleArea(std::span<const RenderTargetPtr> targets) {
    std::optional<Rect> visible;
    for (const RenderTargetPtr& target : targets) {
        // Must come before the blank test: an undrawn target with another blank colour still
        // covers everything.
        if (target->BlankColor() != Color::Clear) return Graphics::WholeArea;
        if (target->IsBlank()) continue;
        const Rect drawn = target->DrawnArea(), before = visible.value_or(drawn);
        visible = Rect::FromMinMax(glm::min(before.Min(), drawn.Min()), glm::max(before.Max(), drawn.Max()));
    }
    return visible.value_or(Rect{});
}

Rect Padded(const Rect& area, const RenderTarget& target, float pixels) {
    if (area.width <= 0 || area.height <= 0) return {};
    // Areas are fractions: 2 pixels on a width of 200 add 0.01.
    const Vector2 padding = pixels / Vector2(target.Width(), target.Height());
    return Rect::FromMinMax(area.Min() - padding, area.Max() + padding);
}

}  // namespace PLIX::ZoruvARO::LayerStack
