#pragma once

#include "engine/scene/transform.h"
#include "frame/namespaces.h"

namespace PLIX {

/// Mirrors its transform in plain fields, for inspecting and editing a pose. Rotations are x, y, z, w.
class TransformHelper : public Component {
public:
    Ref<Transform> referenceObject;
    Vector3 localPosition;
    Vector4 localRotation;
    Vector3 localEulerAngles;
    Vector3 worldPosition;
    Vector4 worldRotation;
    Vector3 worldEulerAngles;

    /// From the transform into the fields.
    void RefreshValues() {
        const Transform& transform = GetTransform();
        localPosition = transform.LocalPosition();
        localRotation = Pack(transform.LocalRotation());
        localEulerAngles = transform.LocalEulerAngles();
        worldPosition = transform.Position();
        worldRotation = Pack(transform.Rotation());
        worldEulerAngles = transform.EulerAngles();
    }

    /// From one field into the transform.
    void SetLocalPosition() { GetTransform().SetLocalPosition(localPosition); }
    void SetLocalRotation() { GetTransform().SetLocalRotation(Unpack(localRotation)); }
    void SetLocalEulerAngles() { GetTransform().SetLocalEulerAngles(localEulerAngles); }
    void SetWorldPosition() { GetTransform().SetPosition(worldPosition); }
    void SetWorldRotation() { GetTransform().SetRotation(Unpack(worldRotation)); }
    void SetWorldEulerAngles() { GetTransform().SetEulerAngles(worldEulerAngles); }

private:
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion Unpack(const Vector4& v) { return {v.w, v.x, v.y, v.z}; }
};

}  // namespace PLIX
