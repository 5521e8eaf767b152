/*
 * Builds materials from a shader or a JSON description. LoadResource goes through Create, so the
 * shader's defaults are in place before the file's own values are set over them. Changing the
 * shader or copying another material's properties ends by adding the defaults that are still
 * missing.
 */
#include "engine/graphics/material.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/resources.h"

namespace Kiro {

namespace {

// Text is tried as a colour first and as a texture path second, so a path that parses as a colour
// never loads a texture. An array of fewer than four numbers throws.
ShaderProperties::Value ReadValue(const nlohmann::json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_array()) {
        const auto [x, y, z, w] = value.get<std::array<float, 4>>();
        return Vector4(x, y, z, w);
    }
    const auto text = value.get<std::string>();
    if (const auto color = Color::Parse(text)) return color->ToVector();
    return std::shared_ptr<TextureSource>(Resources::Load<Texture>(text));
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) {
    if (shader) name = shader->name;
    SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) throw std::runtime_error(fmt::format("There is no shader named {}", shaderName));
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::LoadResource(std::string_view path) {
    const auto file = Resources::Read(path, {".material"});
    // A missing file gives null, but malformed JSON, a missing "shader" entry or an unknown shader
    // throws.
    if (!file) return nullptr;
    const auto description = nlohmann::json::parse(*file);

    auto material = Create(description.at("shader").get<std::string>());
    // "ui/glow" gives "glow". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    material->name = path.substr(path.rfind('/') + 1);
    for (const auto& [key, value] : description.items()) {
        if (key.starts_with('_')) material->Set(key, ReadValue(value));
    }
    for (const auto& keyword : description.value("keywords", std::vector<std::string>())) {
        material->EnableKeyword(keyword);
    }
    if (description.contains("queue")) material->SetRenderQueue(description["queue"]);
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    _shader = std::move(shader);
    if (_shader) AddMissing(_shader->defaults);
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Assigns the base part alone, which leaves name and shader as they are. The other material
    // may use a different shader, hence the defaults added below.
    ShaderProperties::operator=(other);
    _renderQueue = other._renderQueue;
    if (_shader) AddMissing(_shader->defaults);
}

int Material::GetRenderQueue() const {
    return _renderQueue.value_or(_shader ? _shader->renderQueue : RenderQueue::Geometry);
}

std::string_view Material::Tag(std::string_view tag) const {
    if (!_shader) return {};
    const auto found = _shader->tags.find(tag);
    return found != _shader->tags.end() ? found->second : std::string_view();
}

}  // namespace Kiro
