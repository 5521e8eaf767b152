/*
 * Looks up shaders and materials by name and keeps what it finds; GetMaterial goes through
 * GetShader, so a material uses the cached shader.
 */
#include "rendering/pipeline/rendering_asset_cache.h"

#include "frame/errors.h"

namespace PLIX::ZoruvARO {

std::shared_ptr<Shader> RenderingAssetCache::GetShader(const std::string& name) {
    if (const auto known = _shaders.find(name); known != _shaders.end()) return known->second;
    auto shader = Shader::Find(name);
    // A miss is not stored, so the next call asks the engine again.
    if (shader) _shaders[name] = shader;
    return shader;
}

std::shared_ptr<Material> RenderingAssetCache::GetMaterial(const std::string& name) {
    if (const auto known = _materials.find(name); known != _materials.end()) return known->second;
    auto shader = GetShader(name);
    if (!shader) throw EngineError("There is no shader named " + name);
    return _materials[name] = std::make_shared<Material>(std::move(shader));
}

}  // namespace PLIX::ZoruvARO
