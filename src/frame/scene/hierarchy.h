#pragma once

#include <typeinfo>

#include "engine/io/resources.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

/// Finding, copying and changing whole subtrees. Searches go depth first and include the object they start at.
namespace PLIX::Utils {

/// The first active object with this name.
Ref<SceneObject> GetChildSceneObject(SceneObject& root, std::string_view withName);
/// Appends every object with this name, active or not, and returns the list.
std::vector<Ref<SceneObject>>& GetAllChildren(Transform& root, std::string_view name,
                                              std::vector<Ref<SceneObject>>& list);

template <class T>
Ref<T> FindRecursivelyUpward(const Transform& transform) {
    return transform.Owner().GetComponentInParent<T>();
}

/// The shared resource, or a copy of it that is the caller's own. Null when there is no T at the path.
template <class T>
std::shared_ptr<T> LoadObjectFromResources(std::string_view path, bool clone) {
    const std::shared_ptr<T> resource = Resources::Load<T>(path);
    return resource && clone ? std::make_shared<T>(*resource) : resource;
}

/// Gives the destination a copy of the source, in place of any component of the same class that it has.
template <std::derived_from<Component> T>
Ref<T> CopyComponent(const T& source, SceneObject& destination) {
    for (const Ref<T>& existing : destination.GetComponents<T>()) {
        T& component = *existing;
        if (&component == &source) return existing;
        if (typeid(component) == typeid(source)) DestroyNow(existing);
    }
    return destination.AddCopyOf(source).template As<T>();
}

/// Leaves only transforms, mesh filters and mesh renderers, on the subtree itself or on a copy of it.
Ref<SceneObject> ClearNonEssentialComponents(SceneObject& object, bool clone);

/// Drops the seven characters that mark a copy, unless the name ends in a digit.
void SanitizeName(Ref<SceneObject> object);
/// Reaches inactive objects too.
void SetLayer(SceneObject& object, int layer);
/// Switches the active mesh renderers on or off, except those on objects named "Decoration...".
void RendererState(SceneObject& object, bool state);
/// Empties the material list of every active renderer.
void DeleteMaterialReferences(SceneObject& object);

}  // namespace PLIX::Utils

namespace PLIX::TransformExtensions {

/// The first T of each object, active or not, breadth first.
template <class T>
std::vector<Ref<T>> GetAllComponents(const Transform& root) {
    std::vector<Ref<T>> found;
    std::vector<const Transform*> queue{&root};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        if (const Ref<T> component = queue[next]->Owner().GetComponent<T>()) found.push_back(component);
        const auto children = queue[next]->ChildSpan();
        queue.insert(queue.end(), children.begin(), children.end());
    }
    return found;
}

}  // namespace PLIX::TransformExtensions

namespace PLIX::SceneObjectExtensions {

/// Gives the mesh renderers of `right` the materials of their namesakes in `left`, which must be built alike.
void MatchObjectsMaterials(const SceneObject& left, SceneObject& right);

}  // namespace PLIX::SceneObjectExtensions
