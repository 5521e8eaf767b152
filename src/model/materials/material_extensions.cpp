/*
 * Small helpers that move shaders, keywords and textures between materials and tie a renderer's
 * material to its reference count.
 */
#include "model/materials/material_extensions.h"

#include "assets/storage/material_reference_counter.h"
#include "frame/constants.h"
#include "frame/utils/text.h"

namespace PLIX::ZoruvARO::MaterialExtensions {

// "Red (Instance)" becomes "Red", the name under which the count was raised.
std::string CleanName(const Material& material) { return Utils::ReplaceAll(material.name, " (Instance)", ""); }

void ReleaseReference(const Renderer& renderer) {
    if (const auto material = renderer.SharedMaterial()) MaterialReferenceCounter::Decrement(CleanName(*material));
}

void CopyKeyword(Material& destination, const Material& source, std::string_view keyword) {
    destination.SetKeyword(keyword, source.IsKeywordEnabled(keyword));
}

void CopyKeywords(Material& destination, const Material& source) {
    // Both lists are read before anything changes, so copying a material onto itself keeps its
    // keywords.
    const std::vector<std::string> before = destination.Keywords(), wanted = source.Keywords();
    for (const std::string& keyword : before) destination.DisableKeyword(keyword);
    for (const std::string& keyword : wanted) destination.EnableKeyword(keyword);
}

void CopyTextureProperty(Material& destination, const Material& source, PropertyId property, WrapMode wrapMode) {
    if (const auto texture = source.GetTexture(property)) {
        // The wrap mode belongs to the texture, which both materials share, so the source is
        // affected too.
        texture->wrapMode = wrapMode;
        destination.SetTexture(property, texture);
    }
}

void ApplyFoilBrickFix(Material& material, const Material* reference, std::shared_ptr<Shader> shader) {
    if (!reference) {
        material.SetShader(std::move(shader));
        material.SetRenderQueue(RenderQueue::Transparent);
        return;
    }
    // The picture is fetched first, because the reference's shader and properties are about to
    // replace the material's own.
    const auto picture = material.MainTexture();
    material.SetShader(reference->GetShader());
    material.CopyPropertiesFrom(*reference);
    material.SetTexture(Constants::SHADER_PAINT_MAP, picture);
    material.EnableKeyword(Constants::KW_USE_DECO_OFFSET);
}

}  // namespace PLIX::ZoruvARO::MaterialExtensions
