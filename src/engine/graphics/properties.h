#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/property_id.h"
#include "engine/graphics/texture.h"

namespace Kiro {

/// Values and keywords for shaders: those of a material, or the global ones. Reading what was never set gives zero,
/// null, or the identity. Colours and vectors are the same kind of value.
class ShaderProperties {
public:
    using Value = std::variant<float, Vector4, Matrix4, std::vector<float>, std::shared_ptr<TextureSource>>;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, const Vector4& value) { Set(id, value); }
    void SetColor(PropertyId id, const Color& value) { Set(id, value.ToVector()); }
    void SetMatrix(PropertyId id, const Matrix4& value) { Set(id, value); }
    void SetFloatArray(PropertyId id, std::vector<float> values) { Set(id, std::move(values)); }
    /// A shader samples white from a texture that is null.
    void SetTexture(PropertyId id, std::shared_ptr<TextureSource> texture) { Set(id, std::move(texture)); }
    void Set(PropertyId id, Value value);

    float GetFloat(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Matrix4 GetMatrix(PropertyId id) const;
    std::vector<float> GetFloatArray(PropertyId id) const;
    std::shared_ptr<TextureSource> GetTexture(PropertyId id) const;
    /// Null, too, for a texture of another class.
    template <std::derived_from<TextureSource> T>
    std::shared_ptr<T> GetTextureAs(PropertyId id) const {
        return std::dynamic_pointer_cast<T>(GetTexture(id));
    }

    bool HasProperty(PropertyId id) const { return Find(id); }
    /// Good until the next change.
    const Value* Find(PropertyId id) const;
    /// Takes over the values that only `defaults` has.
    void AddMissing(const ShaderProperties& defaults);

    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return _keywords; }

private:
    std::vector<std::pair<PropertyId, Value>> _values;  ///< Sorted by id.
    std::vector<std::string> _keywords;
};

/// What every shader sees where its material has no value of that name. A keyword counts when either enables it.
ShaderProperties& ShaderGlobals();

}  // namespace Kiro
