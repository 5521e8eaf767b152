/*
 * Walks a canvas's objects depth first and hands their running graphics to a visitor, with what
 * they inherit from above. An object's own graphics come before its children's, which gives the
 * order from back to front. Surroundings are passed by value, so what a branch adds to the clip,
 * groups or feedback does not reach its siblings. A nested canvas ends its branch, even when it is
 * disabled.
 */
#include "engine/ui/drawing/canvas_walk.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layouts.h"

namespace Kiro {

namespace {

template <class T>
T* Running(const std::unique_ptr<Component>& component) {
    return component->IsActiveAndEnabled() ? dynamic_cast<T*>(component.get()) : nullptr;
}

void AddFeedback(const Control& control, const RectTransform& rect, Surroundings& around) {
    around.brightness *= control.FeedbackBrightness();
    const float scale = control.FeedbackScale();
    if (scale == 1) return;
    const Vector3 center = rect.TransformPoint({rect.GetRect().Center(), 0});
    // This scales about the centre: with a centre of 100 and a scale of 0.92, a point at 150 goes
    // to 8 + 138 = 146, while 100 stays. It multiplies on the right so that a nested control's
    // scaling acts before the outer one.
    around.feedback = around.feedback.value_or(Matrix4()) * Trs(center * (1 - scale), {}, Vector3(scale));
}

/// Allows half the item's size all round, for badges and shadows that stick out.
bool IsFarOutside(const Transform& item, const Rect& clip) {
    const RectTransform* rect = RectTransform::From(item);
    if (!rect) return false;
    const Rect box = BoxAround(rect->WorldCorners());
    return !clip.Overlaps(Rect::FromMinMax(box.Min() - box.Size() * 0.5f, box.Max() + box.Size() * 0.5f));
}

struct Walk {
    const Canvas& canvas;
    WalkFor purpose;
    const std::function<void(Graphic&, const RectTransform&, const Surroundings&)>& visit;

    void Enter(const Transform& transform, Surroundings around) const {
        const RectTransform* rect = RectTransform::From(transform);
        const auto components = transform.Owner().ComponentSpan().subspan(1);
        bool holdsItems = false;
        for (const auto& component : components) {
            if (component.get() != &canvas && dynamic_cast<const Canvas*>(component.get())) return;
            if (const auto* group = Running<CanvasGroup>(component)) around.groups.Include(*group);
            if (!rect) continue;
            if (Running<RectMask>(component)) {
                const Rect box = BoxAround(rect->WorldCorners());
                around.clip = around.clip.value_or(box).Intersection(box);
            } else if (const auto* control = Running<Control>(component)) {
                AddFeedback(*control, *rect, around);
            } else if (around.clip && Running<LayoutGroup>(component)) {
                holdsItems = true;
            }
        }
        // Alpha matters to drawing alone: an invisible branch can still be hit.
        if (purpose == WalkFor::Drawing ? around.groups.alpha <= 0 : !around.groups.blocksPointer) return;

        // This is a second pass so that a mask or group listed after a graphic still applies to
        // it.
        for (const auto& component : components) {
            if (auto* graphic = rect ? Running<Graphic>(component) : nullptr) visit(*graphic, *rect, around);
        }
        for (const Transform* child : transform.ChildSpan()) {
            // holdsItems is set only where there is a clip, so the clip can be read here.
            if (!child->Owner().IsActive() || (holdsItems && IsFarOutside(*child, *around.clip))) continue;
            Enter(*child, around);
        }
    }
};

}  // namespace

void WalkCanvas(const Canvas& canvas, WalkFor purpose,
                const std::function<void(Graphic&, const RectTransform&, const Surroundings&)>& visit) {
    Surroundings around;
    if (const auto parent = canvas.GetTransform().Parent()) around.groups = CanvasGroup::EffectOn(*parent);
    Walk{canvas, purpose, visit}.Enter(canvas.GetTransform(), around);
}

}  // namespace Kiro
