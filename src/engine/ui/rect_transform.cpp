#include "engine/ui/rect_transform.h"

namespace Kiro {

Ref<RectTransform> RectTransform::Create(std::string name, Ref<Transform> parent) {
    return From(SceneObject::Create<RectTransform>(std::move(name), parent)->GetTransform());
}

RectTransform* RectTransform::From(const Transform& transform) {
    return dynamic_cast<RectTransform*>(&transform.GetTransform());
}

RectTransform& RectTransform::Of(const Component& component) {
    if (auto* rect = From(component.GetTransform())) return *rect;
    throw std::logic_error(component.Owner().Path() + " has no RectTransform");
}

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    _anchorMin = _anchorMax = _pivot = anchor;
    _anchoredPosition = position;
    _sizeDelta = size;
    Resolve();
    return *this;
}

RectTransform& RectTransform::Stretch(const Insets& insets, Vector2 anchorMin, Vector2 anchorMax) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    return *this;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Vector2 min = _rect.Min(), max = _rect.Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

void RectTransform::SetLocalPosition(const Vector3& position) {
    _anchoredPosition = Vector2(position) - AnchorPoint();
    Transform::SetLocalPosition(position);
}

Rect RectTransform::ParentRect() const {
    const auto* parent = dynamic_cast<const RectTransform*>(Parent().Get());
    return parent ? parent->_rect : Rect{};
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    return parent.Min() + parent.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::Change(Vector2& field, Vector2 value) {
    if (std::exchange(field, value) != value) Resolve();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    _sizeDelta = max - min;
    _anchoredPosition = min + _sizeDelta * _pivot;
    Resolve();
}

void RectTransform::Resolve() {
    const Vector3 position(AnchorPoint() + _anchoredPosition, LocalPosition().z);
    if (position != LocalPosition()) Transform::SetLocalPosition(position);

    const Vector2 size = ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    const Rect rect{-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
    if (std::exchange(_rect, rect) == rect) return;
    for (Transform* child : ChildSpan()) {
        if (auto* below = From(*child)) below->Resolve();
    }
}

}  // namespace Kiro
