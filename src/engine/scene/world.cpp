/*
 * Owns the scene objects and carries them from creation through activity to destruction. Changes
 * first settle the flags of a subtree in UpdateFlags, which collects the affected components, and
 * Notify then calls their hooks. A component that starts running waits for RunStarts, which calls
 * OnStart and enters it into the passes run for each frame or physics step. Destruction calls the
 * farewell hooks while everything is in place, then moves the memory to lists that FreeDestroyed
 * empties later.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/subtree_copy.h"

namespace Kiro {

namespace {

/// Parents before their children.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& objects) {
    objects.push_back(&root);
    for (const Transform* child : root.GetTransform().ChildSpan()) CollectSubtree(child->Owner(), objects);
}

}  // namespace

World& World::Instance() {
    // Never destroyed: process-wide stores may still let go of their prototypes while the process exits.
    static auto* world = new World;
    return *world;
}

SceneObject& World::Adopt(std::unique_ptr<SceneObject> object) {
    // The index is the object's slot in `_objects` and must follow it when Bury moves it. The
    // serial never changes and preserves the order of creation.
    object->_index = _objects.size();
    object->_serial = _nextSerial++;
    object->_underConstruction = _constructionDepth > 0;
    if (object->_underConstruction) _underConstruction.emplace_back(*object);
    return *_objects.emplace_back(std::move(object));
}

std::vector<Ref<SceneObject>> World::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& object : _objects) {
        if (!object->GetTransform()._parent && !object->_prototype) roots.emplace_back(*object);
    }
    // Bury fills gaps with the last object, so the order of `_objects` says nothing about age.
    std::ranges::sort(roots, {}, [](const Ref<SceneObject>& root) { return root->_serial; });
    return roots;
}

void World::Construct(const Action& build) {
    // Marks where this call's objects begin. If a nested build fails, only those from here on are
    // destroyed, and the outer build keeps its own.
    const std::size_t first = _underConstruction.size();
    ++_constructionDepth;
    try {
        build();
    } catch (...) {
        --_constructionDepth;
        const std::vector unfinished(_underConstruction.begin() + std::ptrdiff_t(first), _underConstruction.end());
        _underConstruction.resize(first);
        for (const auto& object : unfinished) Kiro::DestroyNow(object);
        throw;
    }
    // A nested build leaves its objects on the list, and the outermost call brings them all to
    // life together.
    if (--_constructionDepth > 0) return;

    // The list is emptied before any hook runs, because a hook may start a construction of its
    // own.
    auto built = std::exchange(_underConstruction, {});
    std::erase_if(built, [](const auto& object) { return !object; });
    for (const auto& object : built) object->_underConstruction = false;
    Components changed;
    // A parent's turn also settles its children. When a child's own turn comes nothing differs any
    // more, so its components are not collected twice.
    for (const auto& object : built) UpdateFlags(*object, changed);
    Notify(changed);
}

// Calls no hooks itself. The copy becomes live through a later Refresh or at the end of the
// surrounding Construct.
Ref<SceneObject> World::CopySubtree(const SceneObject& original) {
    std::vector<SceneObject*> originals;
    CollectSubtree(original.GetTransform().Owner(), originals);

    Detail::SubtreeCopy copying;
    // Every original is reserved before the first is copied. In the second loop, Expect must come
    // directly before the making of the twin it announces.
    for (const SceneObject* object : originals) {
        copying.Reserve(*object);
        for (const auto& component : object->_components) copying.Reserve(*component);
    }
    for (const SceneObject* object : originals) {
        copying.Expect(*object);
        std::unique_ptr<SceneObject> copy(new SceneObject);
        copy->name = object->name;
        copy->tag = object->tag;
        copy->layer = object->layer;
        copy->_activeSelf = object->_activeSelf;
        for (const auto& component : object->_components) {
            copying.Expect(*component);
            auto twin = component->_copy(*component);
            if (!twin) continue;
            twin->_owner = copy.get();
            twin->_copy = component->_copy;
            twin->_enabled = component->_enabled;
            copy->_components.push_back(std::move(twin));
        }
        Transform* parent = nullptr;
        // The copied root stays without a parent. For the others the parent's twin already exists,
        // because the originals are listed parents first.
        if (object != &original) {
            const Handle twinOfParent = Detail::CounterpartOf(object->GetTransform()._parent->GetHandle());
            parent = static_cast<Transform*>(Detail::Resolve(twinOfParent));
        }
        copy->_active = copy->_activeSelf && (!parent || parent->Owner()._active);
        Adopt(std::move(copy)).GetTransform().Link(parent);
    }
    return static_cast<SceneObject*>(Detail::Resolve(Detail::CounterpartOf(original.GetHandle())));
}

void World::Refresh(SceneObject& root) {
    Components changed;
    UpdateFlags(root, changed);
    Notify(changed);
}

void World::UpdateFlags(SceneObject& object, Components& changed) {
    const Transform* parent = object.GetTransform()._parent;
    const bool active = object._activeSelf && (!parent || parent->Owner()._active);
    // Active follows the flags up the hierarchy. Live also demands that construction is over and
    // that the root is no prototype, and it is live that decides about hooks.
    const bool live = active && !object._underConstruction && (parent ? parent->Owner()._live : !object._prototype);
    // Children depend on their parent only through these two flags, so if neither changed the walk
    // can stop. Switching off a child of an inactive parent ends here.
    if (active == object._active && live == object._live) return;

    object._active = active;
    if (std::exchange(object._live, live) != live) {
        for (const auto& component : object._components) changed.emplace_back(*component);
    }
    for (const Transform* child : object.GetTransform()._children) UpdateFlags(child->Owner(), changed);
}

// Two rounds, so that all components of the batch have had their chance to wake before the first
// OnEnable. Each Ref is tested again because an earlier hook may have destroyed its component.
void World::Notify(const Components& changed) {
    for (const auto& component : changed) {
        if (component) Wake(*component);
    }
    for (const auto& component : changed) {
        if (component) Reconcile(*component);
    }
}

void World::Call(Component& component, Hook hook) {
    try {
        (component.*hook)();
    } catch (...) {
        Console::ReportException("a hook of " + component.Owner().Path());
    }
}

void World::Wake(Component& component) {
    // Being disabled does not prevent waking; only the object has to be live.
    if (component._awake || component._dying || !component._owner->_live) return;
    component._awake = true;
    Call(component, &Component::OnWake);
}

void World::Reconcile(Component& component) {
    Wake(component);
    // Read after Wake, because OnWake may have deactivated or destroyed the object.
    const bool live = component._owner->_live && !component._dying;
    // Routines end when the object stops being live, but go on when merely the component is
    // disabled.
    if (!live) component.StopAllRoutines();

    const bool run = live && component._enabled;
    // The new state is stored before the hook is called, so a hook that leads back here does not
    // repeat the call.
    if (std::exchange(component._running, run) == run) return;
    // `_scheduled` stays set after OnStart, which therefore comes once, however often the
    // component is disabled and enabled.
    if (run && !std::exchange(component._scheduled, true)) _awaitingStart.emplace_back(component);
    Call(component, run ? &Component::OnEnable : &Component::OnDisable);
}

RoutineHandle World::StartRoutine(Component& component, Routine routine) {
    if (component._dying) return {};
    if (!component._owner->_live) {
        Console::Write(LogType::Error, "A routine cannot start on the inactive object " + component.Owner().Path());
        return {};
    }
    std::erase_if(component._routines, [](const RoutineHandle& old) { return !old.IsRunning(); });
    // The handle is a copy, since the first step may start another routine and make the vector
    // move.
    RoutineHandle handle = component._routines.emplace_back(RoutineScheduler::Adopt(std::move(routine)));
    RoutineScheduler::RunFirstStep();
    return handle;
}

void World::TakeLeave(Component& component) {
    // Marking the component first makes Reconcile treat it as no longer live: its routines stop,
    // and OnDisable runs if it was running. A second call does nothing.
    if (std::exchange(component._dying, true)) return;
    Reconcile(component);
    if (component._awake) Call(component, &Component::OnDestroy);
}

void World::DestroyNow(SceneObject& root) {
    if (root._dying) return;
    // Everything is still in place while the hooks run. They may add to the subtree or move objects out of it.
    for (bool settled = false; !settled;) {
        // Repeats until a pass finds every component already dying. If a hook in the first pass
        // adds an object, the second pass handles it and the third confirms that nothing is left.
        settled = true;
        std::vector<SceneObject*> subtree;
        CollectSubtree(root, subtree);
        for (SceneObject* object : subtree) {
            // A hook called earlier in this pass may have moved the object out of the subtree, and
            // then it survives.
            if (!object->GetTransform().IsChildOf(root.GetTransform())) continue;
            object->_dying = true;
            // Counts by index because hooks may add components, which would invalidate iterators.
            for (std::size_t i = 0; i < object->_components.size(); ++i) {
                settled &= object->_components[i]->_dying;
                TakeLeave(*object->_components[i]);
            }
        }
    }
    if (!root.IsAlive()) return;  // A hook destroyed an ancestor.

    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Only the tie to the surviving parent is cut. SetParent would refuse here, as the object is
    // dying.
    root.GetTransform().Link(nullptr);
    for (SceneObject* object : subtree) Bury(*object);
}

void World::Bury(SceneObject& object) {
    object._live = object._active = false;
    object.Expire();
    for (const auto& component : object._components) component->Expire();

    // The last object takes over the freed slot. With five objects and index 1 leaving, the one at
    // 4 moves to 1, so its index is corrected first.
    _objects.back()->_index = object._index;
    std::swap(_objects[object._index], _objects.back());
    _destroyedObjects.push_back(std::move(_objects.back()));
    _objects.pop_back();
}

void World::DestroyNow(Component& component) {
    SceneObject& owner = component.Owner();
    if (&component == &owner.GetTransform()) throw std::logic_error("A transform goes only with its object");
    if (component._dying) return;

    TakeLeave(component);
    component.Expire();
    // Looked up after the hooks, which may have added or removed other components.
    const auto place = std::ranges::find(owner._components, &component, &std::unique_ptr<Component>::get);
    _destroyedComponents.push_back(std::move(*place));
    owner._components.erase(place);
}

void World::DestroyPending() {
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        // Each list is swapped out before it is walked. What hooks doom meanwhile lands in the
        // fresh list and is handled in the next round.
        for (const auto& component : std::exchange(_doomedComponents, {})) {
            Shielded("Destroy", [&] { Kiro::DestroyNow(component); });
        }
        for (const auto& object : std::exchange(_doomedObjects, {})) Kiro::DestroyNow(object);
    }
}

void World::UnloadScene() {
    for (const auto& root : Roots()) {
        // Roots gives a snapshot, so a hook of one root may already have destroyed a later one.
        if (root && !root->_keptAcrossScenes) DestroyNow(*root);
    }
}

void World::DestroyEverything() {
    // Leaves the kept objects and the prototypes, which the loop then destroys from their roots.
    UnloadScene();
    while (!_objects.empty()) DestroyNow(_objects.front()->GetTransform().Root().Owner());
    FreeDestroyed();
}

void World::FreeDestroyed() {
    // A destructor may drop the last owner of a prototype, which destroys more.
    while (!_destroyedComponents.empty() || !_destroyedObjects.empty()) {
        // The member is empty while the destructors run, so whatever they add goes into a new list
        // and not the one being cleared.
        std::exchange(_destroyedComponents, {}).clear();
        std::exchange(_destroyedObjects, {}).clear();
    }
}

void World::RunStarts() {
    while (!_awaitingStart.empty()) {
        for (const auto& component : std::exchange(_awaitingStart, {})) {
            if (!component) continue;
            if (!component->_running) {
                // Disabled before its start. Clearing the mark lets the next enabling queue it
                // again.
                component->_scheduled = false;
                continue;
            }
            // Entered into all three passes; RunPass later drops it from those it does not want.
            for (Components* pass : {&_physicsPass, &_framePass, &_lateFramePass}) pass->push_back(component);
            Call(*component, &Component::OnStart);
        }
    }
}

void World::RunPass(Components& pass, Hook hook, bool Component::* wanted) {
    // The list is walked in place, so RunStarts, which appends to it, must not be called from a
    // hook here.
    for (const auto& component : pass) {
        if (component && component->_running) Call(*component, hook);
    }
    // A component that is only disabled keeps its place and its order for when it runs again.
    std::erase_if(pass, [&](const Ref<Component>& component) { return !component || !(*component.*wanted); });
}

void World::RunQuit() {
    for (const auto& component : FindComponents<Component>()) {
        // Asks for awake and not for running, so disabled components hear of the end too.
        if (component && component->_awake) Call(*component, &Component::OnQuit);
    }
}

}  // namespace Kiro
