/*
 * Walks the renderers under a root and writes the textures of their materials as PNG files, spread
 * over frames by a coroutine. One set of names, shared by the whole run, keeps a slot from being
 * written twice for materials with the same clean name.
 */
#include "rendering/snapshots/texture_exporter.h"

#include <set>

#include "assets/bundles/brick_geometry_asset.h"
#include "engine/core/clock.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "frame/logger.h"
#include "frame/utils/text.h"
#include "model/materials/material_extensions.h"

namespace PLIX::ZoruvARO::TextureExporter {

namespace {

void ExportMaterial(const Material& material, const std::filesystem::path& folder, std::set<std::string>& exported) {
    const std::string name = StringExtensions::ToMayaCompatibleName(CleanName(material));
    if (StringExtensions::IsCommonPartName(name)) return;

    for (const std::string_view slot : {"_MainTex", "_PaintMap", "_BumpMap"}) {
        if (slot == "_BumpMap" && BrickGeometryAsset::IgnoreNormalMaps) continue;
        const double start = Time::WallClock();
        const auto texture = material.GetTextureAs<Texture>(slot);
        const std::string key = name + std::string(slot);
        // A missing texture stops before the insert, so a later material of the same name can
        // still supply that slot. Among those that have a texture, the first wins.
        if (!texture || !exported.insert(key).second) continue;

        const std::filesystem::path path = folder / (key + ".png");
        SaveTexture(*CopyTexture(texture), path);
        PLIXLogger::LogDebug(ZoruvAROLogCategories::Utils, "Exporting texture {0} ({1:.2f}s)", path.string(),
                             Time::WallClock() - start);
    }
}

}  // namespace

std::string CleanName(const Material& material) { return MaterialExtensions::CleanName(material); }

std::shared_ptr<Texture> CopyTexture(const std::shared_ptr<TextureSource>& source) {
    return std::make_shared<Texture>(Graphics::ReadPixels(source));
}

void SaveTexture(const Texture& texture, const std::filesystem::path& filePath) {
    Files::Replace(filePath, texture.GetImage().EncodePng());
}

// Both parameters are taken by value, because the coroutine outlives the call and references could
// dangle after the first wait.
Routine ExportTextures(Ref<SceneObject> root, std::filesystem::path exportPath) {
    std::set<std::string> exported;
    for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        if (!renderer) continue;
        for (const auto& material : renderer->sharedMaterials) {
            if (material) ExportMaterial(*material, exportPath, exported);
        }
        // Waits after each renderer, even one that exported nothing. Null entries are skipped
        // above and cost no frame.
        co_await NextFrame();
    }
}

}  // namespace PLIX::ZoruvARO::TextureExporter
