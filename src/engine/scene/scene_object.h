#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Kiro {

/// Whether a search of the hierarchy enters inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

/// A named node of the scene, which owns it. It owns its components. Everyone else holds a Ref.
class SceneObject final : public Tracked {
public:
    std::string name;
    std::string tag;
    int layer = 0;

    /// An active object at its parent's origin.
    template <std::derived_from<Transform> TransformType = Transform>
    static Ref<SceneObject> Create(std::string name, Ref<Transform> parent = {}) {
        return Create(std::move(name), parent, Make<TransformType>(), false);
    }

    /// A root that only serves to be copied, such as the contents of a bundle. It can be built up and searched like
    /// any other, but no hook runs below it, so nothing draws it. Find passes it by, and it outlives scenes.
    static Ref<SceneObject> CreatePrototype(std::string name) {
        return Create(std::move(name), {}, Make<Transform>(), true);
    }

    /// The first active object with this name, or at this path of names separated by "/".
    static Ref<SceneObject> Find(std::string_view path);
    /// The roots of the scene, oldest first.
    static std::vector<Ref<SceneObject>> Roots();

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    Transform& GetTransform() const { return static_cast<Transform&>(*_components.front()); }
    /// The names from the root down to this object, separated by "/".
    std::string Path() const;

    bool IsActiveSelf() const { return _activeSelf; }
    /// This object and all its ancestors are active.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    /// Lets a root object and its subtree survive the loading of another scene.
    void KeepAcrossScenes() { _keptAcrossScenes = true; }

    /// On an active object the component has woken and is enabled by the time this returns.
    template <std::derived_from<Component> T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto component = Make<T>(std::forward<Args>(args)...);
        const Ref<T> ref = component.get();
        Attach(std::move(component));
        return ref;
    }

    /// T is a component class or an interface, here and below.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : _components) {
            if (auto found = Ref<T>::Cast(component.get())) return found;
        }
        return {};
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// Depth first, starting with this object.
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        if (search == Search::ActiveOnly && !_active) return {};
        if (auto own = GetComponent<T>()) return own;
        for (const Transform* child : GetTransform().ChildSpan()) {
            if (auto found = child->Owner().GetComponentInChildren<T>(search)) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<Ref<T>> found;
        CollectBelow(found, search);
        return found;
    }

    /// On this object or its nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        if (auto own = GetComponent<T>()) return own;
        const Transform* parent = GetTransform()._parent;
        return parent ? parent->Owner().GetComponentInParent<T>() : Ref<T>();
    }

    /// The components in place, the transform first, for walks that change nothing.
    std::span<const std::unique_ptr<Component>> ComponentSpan() const { return _components; }

    /// Adds a copy of a component of any class, with its references as they are.
    Ref<Component> AddCopyOf(const Component& original);

private:
    friend class Transform;
    friend class World;

    SceneObject() = default;

    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component)._copy = [](const Component& original) -> std::unique_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) {
                return std::make_unique<T>(static_cast<const T&>(original));
            } else if constexpr (std::is_default_constructible_v<T>) {
                return std::make_unique<T>();
            } else {
                return nullptr;
            }
        };
        return component;
    }

    static Ref<SceneObject> Create(std::string name, Ref<Transform> parent, std::unique_ptr<Transform> transform,
                                   bool prototype);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : _components) {
            if (auto match = Ref<T>::Cast(component.get())) found.push_back(match);
        }
    }

    template <class T>
    void CollectBelow(std::vector<Ref<T>>& found, Search search) const {
        if (search == Search::ActiveOnly && !_active) return;
        Collect(found);
        for (const Transform* child : GetTransform().ChildSpan()) child->Owner().CollectBelow(found, search);
    }

    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _index = 0;  ///< In the world's list of objects.
    std::uint64_t _serial = 0;
    bool _activeSelf = true;
    bool _active = true;
    bool _live = false;  ///< Active, and neither a prototype nor under construction: hooks run.
    bool _prototype = false;
    bool _underConstruction = false;
    bool _keptAcrossScenes = false;
    bool _dying = false;
    [[no_unique_address]] LiveCounted<LiveKind::Object> _counted;
};

/// Destroys the object with its subtree, or the component, late in this frame. Nothing happens to a dead one.
void Destroy(Ref<SceneObject> object);
void Destroy(Ref<Component> component);
/// The same at once. Safe from the target's own hooks and routines.
void DestroyNow(Ref<SceneObject> object);
void DestroyNow(Ref<Component> component);

/// Copies a subtree under `parent` with the same local pose. Inner references point at the copy, and its name gains
/// "(Clone)".
Ref<SceneObject> Instantiate(const SceneObject& original, Ref<Transform> parent = {});

/// Every T of the scene, in hierarchy order. Slow: for setting up, not for every frame.
template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
    std::vector<Ref<T>> found;
    for (const auto& root : SceneObject::Roots()) {
        const auto below = root->GetComponentsInChildren<T>(search);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
Ref<T> FindComponent(Search search = Search::ActiveOnly) {
    for (const auto& root : SceneObject::Roots()) {
        if (auto found = root->GetComponentInChildren<T>(search)) return found;
    }
    return {};
}

}  // namespace Kiro
