/*
 * Constraints pull their object towards a source transform; an enabled one is in the active set,
 * and Apply does nothing without a source.
 */
#include "engine/animation/constraints.h"

#include "engine/scene/active_set.h"

namespace Kiro {

void Constraint::OnEnable() { ActiveSet<Constraint>::Add(this); }

void Constraint::OnDisable() { ActiveSet<Constraint>::Remove(this); }

void PositionConstraint::Apply() {
    if (!source) return;
    Transform& transform = GetTransform();
    // Written in world space first, then read back as local for the blend with the rest value.
    transform.SetPosition(source->Position() + translationOffset);
    transform.SetLocalPosition(Lerp(translationAtRest, transform.LocalPosition(), weight));
}

void RotationConstraint::Apply() {
    if (!source) return;
    Transform& transform = GetTransform();
    transform.SetRotation(source->Rotation() * FromEuler(rotationOffset));
    transform.SetLocalRotation(Slerp(FromEuler(rotationAtRest), transform.LocalRotation(), weight));
}

}  // namespace Kiro
