#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Kiro {

/// Owns every scene object and calls the hooks of their components. For the engine's own use.
///
/// A hook may create, move, deactivate or destroy anything. So each operation first settles the data, then calls the
/// hooks from a list of Refs and looks at each component afresh; and memory is freed only between frames.
class World {
public:
    static World& Instance();

    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    std::vector<Ref<SceneObject>> Roots() const;

    /// Holds back the hooks of the objects that `build` creates until it returns. If it throws they are destroyed.
    void Construct(const Action& build);
    Ref<SceneObject> CopySubtree(const SceneObject& original);

    /// Brings a subtree in line with its active flags and its place in the hierarchy.
    void Refresh(SceneObject& root);
    /// Wakes, enables or disables the component as its state now asks.
    void Reconcile(Component& component);
    static RoutineHandle StartRoutine(Component& component, Routine routine);

    void DestroyLater(Ref<SceneObject> object) { _doomedObjects.push_back(object); }
    void DestroyLater(Ref<Component> component) { _doomedComponents.push_back(component); }
    void DestroyNow(SceneObject& root);
    void DestroyNow(Component& component);
    void DestroyPending();
    /// Destroys the roots that belong to the current scene.
    void UnloadScene();
    void DestroyEverything();
    /// Frees what has been destroyed. No hook or routine may be running.
    void FreeDestroyed();

    void RunStarts();
    void RunPhysicsStep() { RunPass(_physicsPass, &Component::OnPhysicsStep, &Component::_wantsPhysicsStep); }
    void RunFrame() { RunPass(_framePass, &Component::OnFrame, &Component::_wantsFrame); }
    void RunLateFrame() { RunPass(_lateFramePass, &Component::OnLateFrame, &Component::_wantsLateFrame); }
    void RunQuit();

private:
    using Components = std::vector<Ref<Component>>;
    using Hook = void (Component::*)();

    static void Call(Component& component, Hook hook);
    static void UpdateFlags(SceneObject& object, Components& changed);
    static void Wake(Component& component);
    static void RunPass(Components& pass, Hook hook, bool Component::* wanted);
    void Notify(const Components& changed);
    void TakeLeave(Component& component);
    void Bury(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::uint64_t _nextSerial = 0;

    int _constructionDepth = 0;
    std::vector<Ref<SceneObject>> _underConstruction;

    Components _awaitingStart, _physicsPass, _framePass, _lateFramePass;

    std::vector<Ref<SceneObject>> _doomedObjects;
    Components _doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> _destroyedObjects;
    std::vector<std::unique_ptr<Component>> _destroyedComponents;
};

}  // namespace Kiro
