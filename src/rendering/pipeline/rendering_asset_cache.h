#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/graphics/material.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// One shader and one material for each shader name. What one pass sets on a material, every other pass sees.
class RenderingAssetCache {
public:
    /// Null for a name that the engine does not know.
    std::shared_ptr<Shader> GetShader(const std::string& name);
    /// Throws EngineError for a name that the engine does not know.
    std::shared_ptr<Material> GetMaterial(const std::string& name);
    void Reset() { *this = {}; }

private:
    std::map<std::string, std::shared_ptr<Material>> _materials;
    std::map<std::string, std::shared_ptr<Shader>> _shaders;
};

}  // namespace PLIX::ZoruvARO
