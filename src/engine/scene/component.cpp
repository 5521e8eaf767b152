/*
 * Forwards a component's calls to its owner and to the world, which handles its enabling and its
 * routines.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace Kiro {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

const std::string& Component::Name() const { return _owner->name; }

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled && _awake) World::Instance().Reconcile(*this);
}

RoutineHandle Component::Start(Routine routine) { return World::StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() {
    // The list is swapped out first, so a change to _routines during Stop cannot upset the loop.
    for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

}  // namespace Kiro
