#pragma once

#include <array>

#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

/// Distances inwards from the edges of a rectangle.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
    Rect Shrink(const Rect& rect) const {
        return Rect::FromMinMax(rect.Min() + Vector2(left, bottom), rect.Max() - Vector2(right, top));
    }
    bool operator==(const Insets&) const = default;
};

/// Points of a rectangle as shares of its size: anchors, pivots and alignments.
namespace Anchor {
inline constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vector2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vector2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Anchor

/// A rectangle that hangs on two anchors in its parent's rectangle. Its size is the span of the anchors plus the size
/// delta; its pivot is the object's origin. Every change reaches the rectangles below at once. Below a plain transform
/// the anchors span nothing. A new one is 100 x 100 and centred.
class RectTransform final : public Transform {
public:
    static Ref<RectTransform> Create(std::string name, Ref<Transform> parent = {});
    /// Null for a plain transform.
    static RectTransform* From(const Transform& transform);
    /// The transform of a component's object. Throws std::logic_error when it is a plain one.
    static RectTransform& Of(const Component& component);

    /// Hangs on one point of the parent, by the same point of its own.
    RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size);
    /// Covers the parent, or the part of it between the anchors, less the insets.
    RectTransform& Stretch(const Insets& insets = {}, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1});

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    /// From the pivot's counterpart between the anchors to the pivot.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    /// Each of these keeps the other four values.
    void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
    void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
    void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
    void SetSizeDelta(Vector2 size) { Change(_sizeDelta, size); }

    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vector2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (1.0f - _pivot); }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }

    /// In the object's own space.
    const Rect& GetRect() const { return _rect; }
    Vector2 Size() const { return _rect.Size(); }
    /// Keeps the anchors and the pivot's place.
    void SetSize(Vector2 size) { SetSizeDelta(size - ParentRect().Size() * (_anchorMax - _anchorMin)); }

    /// Clockwise from the lower left. On an overlay canvas the world is the screen, in pixels.
    std::array<Vector3, 4> WorldCorners() const;

    void SetLocalPosition(const Vector3& position) override;

private:
    void OnParentChanged() override { Resolve(); }

    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    void Change(Vector2& field, Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);
    void Resolve();

    Vector2 _anchorMin = Anchor::Center;
    Vector2 _anchorMax = Anchor::Center;
    Vector2 _pivot = Anchor::Center;
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _rect{-50, -50, 100, 100};
};

}  // namespace Kiro
