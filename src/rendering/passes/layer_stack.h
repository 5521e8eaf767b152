#pragma once

#include <span>
#include <vector>

#include "engine/graphics/material.h"
#include "rendering/pipeline/render_texture_set.h"

/// Handing peeled layers to the shaders that compose them, and telling where there is anything to compose.
namespace PLIX::ZoruvARO::LayerStack {

/// The first `count` layers, or all that the set has.
std::vector<RenderTargetPtr> Peeled(const RenderTextureSetDepthPeeling& set, int count);

/// Sets the global textures of up to four layers and their reflections, and the material's keywords for that many.
void Bind(Material& material, std::span<const RenderTargetPtr> layers, const RenderTargetPtr& reflections);

/// Outside this area, in 0..1, all the targets are clear.
Rect VisibleArea(std::span<const RenderTargetPtr> targets);

/// Grown by so many of the target's pixels on each side. An empty area stays empty.
Rect Padded(const Rect& area, const RenderTarget& target, float pixels);

}  // namespace PLIX::ZoruvARO::LayerStack
