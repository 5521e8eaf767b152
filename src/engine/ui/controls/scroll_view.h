#pragma once

#include "engine/ui/event_system.h"

namespace Kiro {

/// Slides `content` within its parent, the viewport, by drag and wheel. It glides on after a fling and springs back
/// from beyond its ends. The viewport wants a RectMask, and a graphic so that the gaps can be dragged too.
class ScrollView final : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    /// 0 shows the left or the bottom end, 1 the right or the top.
    Vector2 NormalizedPosition() const;
    void SetHorizontalPosition(float position) { SetNormalized(0, position); }
    void SetVerticalPosition(float position) { SetNormalized(1, position); }
    /// Jumps just far enough to show the whole of something in the content.
    void ScrollIntoView(const RectTransform& target);
    void ScrollByWheel(float notches);
    bool IsMoving() const { return _finger || _velocity != Vector2() || Overshoot() != Vector2(); }

    void OnGrab(const PointerEvent&) override { _velocity = {}; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnLateFrame() override;
    void OnDisable() override;

    const RectTransform* Viewport() const;
    Vector2 Axes() const { return {horizontal, vertical}; }
    /// The anchored positions that the content may rest at.
    Rect Range() const;
    Vector2 Overshoot() const;
    void JumpTo(Vector2 position);
    void SetNormalized(int axis, float position);

    std::optional<int> _finger;
    Vector2 _grip;  ///< From the finger to the content's position.
    Vector2 _lastPosition;
    Vector2 _velocity;
};

}  // namespace Kiro
