#pragma once

#include <memory>

#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "frame/namespaces.h"

/// Paint maps whose skin has been given a figure's skin colour. Main thread only.
namespace PLIX::ZadaviVIZ::SkinPaintMaps {

/// The source with its skin in this colour, worked out on its pixels where they are at hand, else by the picture
/// shader's skin pass. Nothing changes a recoloured map once it is made, so every part of every figure that shows the
/// same map in the same colour gets the same one. It lives for as long as some material holds it, and a map that has
/// gone is never mistaken for a new one at its address.
std::shared_ptr<TextureSource> Recoloured(const std::shared_ptr<TextureSource>& source, const Color& skin);

}  // namespace PLIX::ZadaviVIZ::SkinPaintMaps
