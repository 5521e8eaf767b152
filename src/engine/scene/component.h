#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Kiro {

class SceneObject;
class Transform;

/// Behaviour or data attached to a scene object, which owns it. Make one with SceneObject::AddComponent.
///
/// Copying an object copies each of its components by its copy constructor: Refs into the copied subtree then point
/// at the copy, events start empty, and no routine runs. A component that cannot be copied is made anew.
class Component : public Tracked {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    /// Not yet there in the constructor; set up in OnWake.
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    /// Runs the routine's first step now. It ends early when the component is destroyed or its object deactivated;
    /// merely disabling the component leaves it running. On an inactive object nothing starts, and an error is logged.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

protected:
    Component() = default;
    Component(const Component& original) : Tracked(original), _enabled(original._enabled) {}

    /// Once, when the object is first active, even if the component is disabled. Objects that become active
    /// together all wake before any of them is enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, ahead of the component's first frame.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken.
    virtual void OnDestroy() {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class World;

    // A component that leaves one of these alone drops out of that pass, so idle components cost nothing per frame.
    virtual void OnPhysicsStep() { _wantsPhysicsStep = false; }
    virtual void OnFrame() { _wantsFrame = false; }
    virtual void OnLateFrame() { _wantsLateFrame = false; }

    SceneObject* _owner = nullptr;
    std::unique_ptr<Component> (*_copy)(const Component&) = nullptr;
    std::vector<RoutineHandle> _routines;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _dying = false;
    bool _scheduled = false;
    bool _wantsPhysicsStep = true;
    bool _wantsFrame = true;
    bool _wantsLateFrame = true;
};

}  // namespace Kiro
