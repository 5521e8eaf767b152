/*
 * Keeps shader values in a vector sorted by id, so that Set and Find both reach their place by
 * binary search. The typed getters go through Find and ValueOrDefault, and keywords sit in a
 * separate unsorted list that is searched by name.
 */
#include "engine/graphics/properties.h"

#include <algorithm>

namespace Kiro {

namespace {

constexpr auto IdOf = &std::pair<PropertyId, ShaderProperties::Value>::first;

// A null pointer and a value of another type end alike, because get_if returns null for both:
// GetFloat on a stored vector gives 0.
template <class T>
T ValueOrDefault(const ShaderProperties::Value* value) {
    const T* found = std::get_if<T>(value);
    return found ? *found : T();
}

}  // namespace

void ShaderProperties::Set(PropertyId id, Value value) {
    const auto place = std::ranges::lower_bound(_values, id, {}, IdOf);
    if (place != _values.end() && place->first == id) {
        place->second = std::move(value);
    } else {
        // Inserting at the lower bound keeps the order that the searches depend on. It may move
        // the other values, which ends the life of pointers from Find.
        _values.emplace(place, id, std::move(value));
    }
}

const ShaderProperties::Value* ShaderProperties::Find(PropertyId id) const {
    const auto place = std::ranges::lower_bound(_values, id, {}, IdOf);
    return place != _values.end() && place->first == id ? &place->second : nullptr;
}

float ShaderProperties::GetFloat(PropertyId id) const { return ValueOrDefault<float>(Find(id)); }

Vector4 ShaderProperties::GetVector(PropertyId id) const { return ValueOrDefault<Vector4>(Find(id)); }

Color ShaderProperties::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Matrix4 ShaderProperties::GetMatrix(PropertyId id) const { return ValueOrDefault<Matrix4>(Find(id)); }

std::vector<float> ShaderProperties::GetFloatArray(PropertyId id) const {
    return ValueOrDefault<std::vector<float>>(Find(id));
}

std::shared_ptr<TextureSource> ShaderProperties::GetTexture(PropertyId id) const {
    return ValueOrDefault<std::shared_ptr<TextureSource>>(Find(id));
}

void ShaderProperties::AddMissing(const ShaderProperties& defaults) {
    for (const auto& [id, value] : defaults._values) {
        // Presence alone counts: with ids 2 and 5 here and 5 and 7 in `defaults`, only 7 is
        // copied, even if the two values of 5 differ in type.
        if (!HasProperty(id)) Set(id, value);
    }
}

void ShaderProperties::SetKeyword(std::string_view keyword, bool enabled) {
    const auto place = std::ranges::find(_keywords, keyword);
    // A keyword is listed at most once, so a single disable undoes any number of enables.
    if (enabled && place == _keywords.end()) _keywords.emplace_back(keyword);
    if (!enabled && place != _keywords.end()) _keywords.erase(place);
}

bool ShaderProperties::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

ShaderProperties& ShaderGlobals() {
    static ShaderProperties globals;
    return globals;
}

}  // namespace Kiro
