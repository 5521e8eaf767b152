/*
 * Creates, finds, copies and destroys the named nodes of the scene, and leaves owning them and
 * running their hooks to the world. Creating or activating an object changes its own state first
 * and then has the world refresh it, while an attached component is reconciled by itself. Copies
 * are put together inside the world's Construct, and destruction is either queued or done at once.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace Kiro {

namespace {
// Searches depth first and skips inactive subtrees whole. A match on the name whose rest is not
// found below it does not end the search: with two objects named Hall, the path Hall/Door goes on
// to the one that has a Door.
Ref<SceneObject> FindBelow(const Transform& transform, std::string_view name, std::string_view rest) {
    if (!transform.Owner().IsActive()) return {};
    if (transform.Name() == name) {
        if (rest.empty()) return transform.Owner();
        if (const auto end = transform.Find(rest); end && end->Owner().IsActive()) return end->Owner();
    }
    for (const Transform* child : transform.ChildSpan()) {
        if (auto found = FindBelow(*child, name, rest)) return found;
    }
    return {};
}
}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent, std::unique_ptr<Transform> transform,
                                     bool prototype) {
    std::unique_ptr<SceneObject> fresh(new SceneObject);
    fresh->name = std::move(name);
    fresh->_prototype = prototype;
    transform->_owner = fresh.get();
    // The transform must be the first component, since GetTransform casts the front of the list
    // without a check.
    fresh->_components.push_back(std::move(transform));

    SceneObject& object = World::Instance().Adopt(std::move(fresh));
    object.GetTransform().Link(parent.Get());
    object.GetTransform().OnParentChanged();
    World::Instance().Refresh(object);
    return object;
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rest = slash == path.npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : Roots()) {
        if (auto found = FindBelow(root->GetTransform(), path.substr(0, slash), rest)) return found;
    }
    return {};
}

std::vector<Ref<SceneObject>> SceneObject::Roots() { return World::Instance().Roots(); }

std::string SceneObject::Path() const {
    const Transform* parent = GetTransform()._parent;
    return parent ? parent->Owner().Path() + "/" + name : name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active && !_dying) World::Instance().Refresh(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    World::Instance().Reconcile(*_components.emplace_back(std::move(component)));
}

Ref<Component> SceneObject::AddCopyOf(const Component& original) {
    auto copy = original._copy(original);
    // Null comes from a class that can be neither copied nor default-constructed. A transform is
    // refused because the object already has its own.
    if (!copy || dynamic_cast<Transform*>(copy.get())) throw std::logic_error("This component cannot be copied");
    copy->_copy = original._copy;
    const Ref<Component> ref = copy.get();
    Attach(std::move(copy));
    return ref;
}

void Destroy(Ref<SceneObject> object) {
    if (object) World::Instance().DestroyLater(object);
}

void Destroy(Ref<Component> component) {
    if (component) World::Instance().DestroyLater(component);
}

void DestroyNow(Ref<SceneObject> object) {
    if (object) World::Instance().DestroyNow(*object);
}

void DestroyNow(Ref<Component> component) {
    if (component) World::Instance().DestroyNow(*component);
}

Ref<SceneObject> Instantiate(const SceneObject& original, Ref<Transform> parent) {
    Ref<SceneObject> copy;
    // Name and parent are set inside Construct, so the copy's components find both in place when
    // they wake.
    World::Instance().Construct([&] {
        copy = World::Instance().CopySubtree(original);
        copy->name += "(Clone)";
        copy->GetTransform().SetParent(parent, Keep::LocalPose);
    });
    return copy;
}

}  // namespace Kiro
