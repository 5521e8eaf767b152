#pragma once

#include "engine/graphics/renderer.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO::MaterialExtensions {

/// The name without the marks of a renderer's own copy. References are counted under it.
std::string CleanName(const Material& material);
/// Gives up the reference that the renderer holds on its material, if it has one.
void ReleaseReference(const Renderer& renderer);

void CopyKeyword(Material& destination, const Material& source, std::string_view keyword);
/// In place of the destination's own.
void CopyKeywords(Material& destination, const Material& source);
/// Nothing happens when the source has no texture there.
void CopyTextureProperty(Material& destination, const Material& source, PropertyId property, WrapMode wrapMode);

/// Turns a decoration material into a foil: its picture painted on a copy of `reference` or, without one, drawn
/// see-through by `shader`.
void ApplyFoilBrickFix(Material& material, const Material* reference, std::shared_ptr<Shader> shader);

}  // namespace PLIX::ZoruvARO::MaterialExtensions
