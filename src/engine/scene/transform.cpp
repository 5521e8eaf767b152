/*
 * Keeps a tree of poses in which each transform stores its place relative to its parent and works
 * out its world matrix only when asked. Local setters store a value and mark the subtree stale,
 * and LocalToWorld rebuilds what is stale on the next read. World setters convert their argument
 * through the parent and end in the local ones. Link ties a child to its parent, while SetParent
 * adds the checks, the kept pose and the refresh of active flags around it.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace Kiro {

namespace {
/// Component by component. An axis that the divisor has flattened cannot be recovered, and keeps `fallback`.
Vector3 Divide(const Vector3& dividend, const Vector3& divisor, Vector3 fallback) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(divisor[axis]) > 1e-12f) fallback[axis] = dividend[axis] / divisor[axis];
    }
    return fallback;
}
}  // namespace

// Only the pose is taken over. The copy has no parent or children until something links it.
Transform::Transform(const Transform& original)
    : Component(original), _position(original._position), _rotation(original._rotation), _scale(original._scale) {}

Transform& Transform::Root() { return _parent ? _parent->Root() : *this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

void Transform::SetParent(Ref<Transform> parent, Keep keep) {
    if (parent.Get() == _parent || Owner()._dying) return;
    // IsChildOf is also true for the transform itself, so this refuses self-parenting too. A cycle
    // would send Root and Invalidate round without end.
    if (parent && parent->IsChildOf(*this)) throw std::logic_error(Name() + " cannot become its own descendant");

    if (keep == Keep::LocalPose) {
        Link(parent.Get());
        OnParentChanged();
    } else {
        // Read before Link, because the same local values mean another world pose under the new
        // parent.
        const Vector3 position = Position(), scale = WorldScale();
        const Quaternion rotation = Rotation();
        Link(parent.Get());
        OnParentChanged();
        SetPosition(position);
        SetRotation(rotation);
        // With its own scale at 1, WorldScale shows what the new parents contribute. A wanted
        // scale of 2 below a parent of scale 4 gives 2 / 4 = 0.5.
        const Vector3 before = std::exchange(_scale, Vector3(1));
        Invalidate();
        SetLocalScale(Divide(scale, WorldScale(), before));
    }
    // Comes last, since it may call hooks, and they should find the new pose complete.
    World::Instance().Refresh(Owner());
}

void Transform::Link(Transform* parent) {
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    Invalidate();
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : _children) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        // A child whose name fits but lacks the rest of the path does not end the search, as a
        // later sibling may share its name.
        if (auto found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

int Transform::SiblingIndex() const {
    return _parent ? int(std::ranges::find(_parent->_children, this) - _parent->_children.begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The clamp sees the list without this transform: of three siblings two remain, so any index
    // from 2 up means last.
    siblings.insert(siblings.begin() + std::clamp(index, 0, int(siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount());
}

void Transform::SetLocalPosition(const Vector3& position) {
    _position = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _rotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _scale = scale;
    Invalidate();
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _rotation : _rotation; }

Vector3 Transform::WorldScale() const {
    if (!_parent) return _scale;
    // The matrix columns are the scaled axes in world space. Turned back, each lies along its own
    // axis again, and reading that component keeps the sign of a mirrored scale, which a length
    // would lose.
    const Quaternion back = Inverse(Rotation());
    const Matrix4& world = LocalToWorld();
    return {(back * Vector3(world[0])).x, (back * Vector3(world[1])).y, (back * Vector3(world[2])).z};
}

void Transform::SetPosition(const Vector3& position) {
    const Vector3 local = _parent ? _parent->InverseTransformPoint(position) : position;
    // Below a parent of scale 0 no local position gives the one asked for.
    if (std::isfinite(local.x + local.y + local.z)) SetLocalPosition(local);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) { SetRotation(LookRotation(target - Position(), up)); }

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // The turn multiplies from the left because its axis is in world space.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

const Matrix4& Transform::LocalToWorld() const {
    // Rebuilding also cleans every ancestor, so a clean transform never sits below a stale one.
    // Invalidate needs that rule to stop early.
    if (std::exchange(_stale, false)) {
        _localToWorld = Trs(_position, _rotation, _scale);
        if (_parent) _localToWorld = _parent->LocalToWorld() * _localToWorld;
    }
    return _localToWorld;
}

void Transform::Invalidate() {
    // Everything below a stale transform is stale already.
    if (std::exchange(_stale, true)) return;
    for (Transform* child : _children) child->Invalidate();
}

}  // namespace Kiro
