#pragma once

#include "model/coordinates.h"

// Aids for authoring: each logs one pose in the other frame.
namespace PLIX::ZoruvARO {

/// On starting, logs the engine pose of a BLDX matrix.
class BLDXToKiro : public Component {
public:
    std::string damatrix;  ///< The twelve numbers of a "transformation" attribute.

private:
    void OnStart() override;
};

/// On being enabled, logs the world pose of its target as a BLDX matrix.
class KiroToBLDX : public Component {
public:
    Ref<Transform> target;  ///< Its own transform, unless set.

    /// For the pose that the target had when this was enabled.
    std::string GetBoneTransformationString(float xOffset) const;

private:
    void OnEnable() override;

    Vector3 _position;
    Vector3 _rotation;
};

}  // namespace PLIX::ZoruvARO
