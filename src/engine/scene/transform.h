#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Kiro {

/// Which pose a transform holds on to when it gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// An object's place in the hierarchy and in space. Every object has exactly one.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& original);

    Ref<Transform> Parent() const { return _parent; }
    Transform& Root();
    /// The object becomes the last child; an empty parent makes it a root. Refuses to make a cycle.
    void SetParent(Ref<Transform> parent, Keep keep = Keep::WorldPose);
    /// True for `ancestor` itself, too.
    bool IsChildOf(const Transform& ancestor) const;

    /// A snapshot, so the hierarchy may change while it is walked.
    std::vector<Ref<Transform>> Children() const { return {_children.begin(), _children.end()}; }
    /// The children in place, for walks that change nothing.
    std::span<Transform* const> ChildSpan() const { return _children; }
    int ChildCount() const { return int(_children.size()); }
    Ref<Transform> Child(int index) const { return _children.at(index); }
    /// Follows child names separated by "/", through inactive objects too.
    Ref<Transform> Find(std::string_view path) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    const Vector3& LocalPosition() const { return _position; }
    const Quaternion& LocalRotation() const { return _rotation; }
    const Vector3& LocalScale() const { return _scale; }
    Vector3 LocalEulerAngles() const { return ToEuler(_rotation); }
    virtual void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vector3 Position() const { return LocalToWorld()[3]; }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The scale in the world; only an approximation below a rotated, unevenly scaled parent.
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }

    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    Vector3 Forward() const { return Rotation() * Axis::Forward; }

    void LookAt(const Vector3& target, const Vector3& up = Axis::Up);
    /// Turns about the object's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(_rotation * FromEuler(degrees)); }
    /// Swings position and rotation about a world axis through `point`.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    Vector3 TransformPoint(const Vector3& local) const { return MultiplyPoint(LocalToWorld(), local); }
    Vector3 TransformVector(const Vector3& local) const { return MultiplyVector(LocalToWorld(), local); }
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformPoint(const Vector3& world) const { return MultiplyPoint(WorldToLocal(), world); }
    Vector3 InverseTransformVector(const Vector3& world) const { return MultiplyVector(WorldToLocal(), world); }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }

protected:
    /// Called after a change of parent, for a transform whose place depends on it.
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class World;

    void Link(Transform* parent);
    void Invalidate();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale{1};
    mutable Matrix4 _localToWorld;
    mutable bool _stale = true;
};

}  // namespace Kiro
