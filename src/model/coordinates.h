#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/transform.h"
#include "frame/namespaces.h"
#include "qorlib/transformation.h"

namespace PLIX::ZoruvARO {

/// From the model library's value types to the engine's. KiroValue does the mirroring; the first two only cross over.
namespace QORExtensions {

inline Vector3 ToKiroVector3(const glm::vec3& value) { return value; }
inline Quaternion ToKiroQuaternion(const glm::quat& value) { return value; }

inline Pose ToKiroPose(const QORLib::Transformation& transformation) {
    return {ToKiroVector3(transformation.Position.KiroValue()), ToKiroQuaternion(transformation.Rotation.KiroValue())};
}

inline Matrix4 ToTRSMatrix4x4(const QORLib::Transformation& transformation) {
    const Pose pose = ToKiroPose(transformation);
    return Trs(pose.position, pose.rotation);
}

}  // namespace QORExtensions

/// A pose taken from a transform, to be put back later or given to another.
struct TransformData : Pose {
    static TransformData FromTransform(const Transform& from) { return {{from.Position(), from.Rotation()}}; }
    static TransformData FromTransformLocal(const Transform& from) {
        return {{from.LocalPosition(), from.LocalRotation()}};
    }

    void ApplyToTransform(Transform& to) const {
        to.SetPosition(position);
        to.SetRotation(rotation);
    }

    void ApplyToTransformLocal(Transform& to) const {
        to.SetLocalPosition(position);
        to.SetLocalRotation(rotation);
    }

    /// Trades this pose for the transform's local one, so doing it twice changes nothing.
    void SwapLocal(Transform& with) { std::exchange(*this, FromTransformLocal(with)).ApplyToTransformLocal(with); }
};

}  // namespace PLIX::ZoruvARO
