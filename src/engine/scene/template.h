#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace Kiro {

/// A function that builds an object. No hook runs until it has returned, so OnWake sees every field set.
class Template {
public:
    /// Makes one root object, and returns it.
    using Builder = std::function<Ref<SceneObject>()>;

    Template() = default;
    explicit Template(Builder builder) : _builder(std::move(builder)) {}

    /// Replaces whatever was registered under this resource path.
    static void Register(std::string path, Builder builder);
    /// Empty when nothing is registered there.
    static Template Load(std::string_view path);

    explicit operator bool() const { return bool(_builder); }

private:
    friend Ref<SceneObject> Instantiate(const Template&, Ref<Transform>);

    Builder _builder;
};

/// Builds the template under `parent`, with the local pose it was built in. Its name gains "(Clone)".
Ref<SceneObject> Instantiate(const Template& original, Ref<Transform> parent = {});

}  // namespace Kiro
