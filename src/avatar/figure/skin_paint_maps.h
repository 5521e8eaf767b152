#pragma once

#include <memory>

#include "engine/graphics/render_target.h"
#include "engine/math/color.h"
#include "frame/namespaces.h"

/// Paint maps whose skin has been given a figure's skin colour. Main thread only.
namespace PLIX::ZadaviVIZ::SkinPaintMaps {

/// The source with its skin in this colour. Nothing draws into a recoloured map once it is made, so every part of
/// every figure that shows the same map in the same colour gets the same target; it lives for as long as some
/// material holds it, and a map that has gone is never mistaken for a new one at its address.
std::shared_ptr<RenderTarget> Recoloured(const std::shared_ptr<TextureSource>& source, const Color& skin);

}  // namespace PLIX::ZadaviVIZ::SkinPaintMaps
