/*
 * Keeps builder functions by path, and makes an instance by running the template's builder and
 * placing the root it returns under the parent.
 */
#include "engine/scene/template.h"

#include <map>

#include "engine/scene/world.h"

namespace Kiro {

namespace {
auto& Registered() {
    // The transparent comparator lets Load look up a string_view without building a string.
    static std::map<std::string, Template::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

void Template::Register(std::string path, Builder builder) { Registered()[std::move(path)] = std::move(builder); }

Template Template::Load(std::string_view path) {
    const auto found = Registered().find(path);
    // An unregistered path gives an empty template, which Instantiate refuses with an exception.
    return found == Registered().end() ? Template() : Template(found->second);
}

Ref<SceneObject> Instantiate(const Template& original, Ref<Transform> parent) {
    if (!original) throw std::invalid_argument("The template to instantiate is missing");
    Ref<SceneObject> root;
    World::Instance().Construct([&] {
        root = original._builder();
        root->name += "(Clone)";
        root->GetTransform().SetParent(parent, Keep::LocalPose);
    });
    return root;
}

}  // namespace Kiro
