#include "frame/scene/hierarchy.h"

#include "engine/graphics/renderer.h"
#include "frame/logger.h"

namespace PLIX {

Ref<SceneObject> Utils::GetChildSceneObject(SceneObject& root, std::string_view withName) {
    if (!root.IsActive()) return {};
    if (root.name == withName) return root;
    for (const Transform* child : root.GetTransform().ChildSpan()) {
        if (const auto found = GetChildSceneObject(child->Owner(), withName)) return found;
    }
    return {};
}

std::vector<Ref<SceneObject>>& Utils::GetAllChildren(Transform& root, std::string_view name,
                                                     std::vector<Ref<SceneObject>>& list) {
    if (root.Name() == name) list.emplace_back(root.Owner());
    for (Transform* child : root.ChildSpan()) GetAllChildren(*child, name, list);
    return list;
}

Ref<SceneObject> Utils::ClearNonEssentialComponents(SceneObject& object, bool clone) {
    const Ref<SceneObject> result = clone ? Instantiate(object) : Ref<SceneObject>(object);
    for (const auto& component : result->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        if (!component.As<Transform>() && !component.As<MeshRenderer>() && !component.As<MeshFilter>()) {
            DestroyNow(component);
        }
    }
    return result;
}

void Utils::SanitizeName(Ref<SceneObject> object) {
    constexpr std::size_t SuffixLength = std::string_view("(Clone)").size();
    if (!object) return;
    std::string& name = object->name;
    if (name.size() >= SuffixLength && (name.back() < '0' || name.back() > '9'))
        name.resize(name.size() - SuffixLength);
}

void Utils::SetLayer(SceneObject& object, int layer) {
    object.layer = layer;
    for (const Transform* child : object.GetTransform().ChildSpan()) SetLayer(child->Owner(), layer);
}

void Utils::RendererState(SceneObject& object, bool state) {
    for (const auto& renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Name().starts_with("Decoration")) renderer->SetEnabled(state);
    }
}

void Utils::DeleteMaterialReferences(SceneObject& object) {
    for (const auto& renderer : object.GetComponentsInChildren<Renderer>()) renderer->sharedMaterials.clear();
}

void SceneObjectExtensions::MatchObjectsMaterials(const SceneObject& left, SceneObject& right) {
    const auto from = left.GetComponentsInChildren<MeshRenderer>();
    const auto to = right.GetComponentsInChildren<MeshRenderer>();
    if (from.size() != to.size()) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::Entities, "Objects have different structure of MeshRenderers");
        return;
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i]->Name() == to[i]->Name() && from[i]->SharedMaterial() != to[i]->SharedMaterial()) {
            to[i]->SetSharedMaterial(from[i]->SharedMaterial());
        }
    }
}

}  // namespace PLIX
