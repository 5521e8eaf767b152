#pragma once

#include "engine/scene/transform.h"

namespace Kiro {

/// Makes its object follow another, each frame after the animation. Without a source it only remembers a rest value.
class Constraint : public Component {
public:
    Ref<Transform> source;
    float weight = 1;  ///< 0 holds the rest value, 1 follows the source.

    virtual void Apply() = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class PositionConstraint final : public Constraint {
public:
    Vector3 translationAtRest;  ///< Local.
    Vector3 translationOffset;  ///< From the source, in the world.

    void Apply() override;
};

class RotationConstraint final : public Constraint {
public:
    Vector3 rotationAtRest;  ///< Local Euler angles.
    Vector3 rotationOffset;  ///< Euler angles about the source's axes.

    void Apply() override;
};

}  // namespace Kiro
