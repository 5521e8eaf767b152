#pragma once

#include <memory>
#include <string>

#include "engine/graphics/properties.h"
#include "engine/graphics/shader.h"

namespace Kiro {

/// A shader with values for it. It starts with the shader's defaults; copy it to get an independent one.
class Material : public ShaderProperties {
public:
    std::string name;

    /// Named after the shader. Without one, nothing is drawn.
    explicit Material(std::shared_ptr<Shader> shader);

    /// A new material of the shader with this name. Throws std::runtime_error when there is none.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// For Resources::Load: a .material file, named after the end of the path. See docs/shaders.md.
    static std::shared_ptr<Material> LoadResource(std::string_view path);

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    /// Keeps the values and keywords.
    void SetShader(std::shared_ptr<Shader> shader);
    /// Takes the other's values, keywords and render queue in place of its own. Name and shader stay.
    void CopyPropertiesFrom(const Material& other);

    /// The shader's, unless one has been set.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    /// The shader's value for this tag; empty when it has none.
    std::string_view Tag(std::string_view tag) const;

    /// "_Color"; white when the material has none.
    Color MainColor() const { return HasProperty("_Color") ? GetColor("_Color") : Color::White; }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    std::shared_ptr<TextureSource> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<TextureSource> texture) { SetTexture("_MainTex", std::move(texture)); }

private:
    std::shared_ptr<Shader> _shader;
    std::optional<int> _renderQueue;
    [[no_unique_address]] LiveCounted<LiveKind::Material> _counted;
};

}  // namespace Kiro
