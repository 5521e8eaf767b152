/*
 * Converts rectangles and points between pixels, shares of the screen and world space, and judges
 * the physical size of the display. Most functions read the screen's size on each call, so their
 * results follow a resize, whereas the pixel density is kept from its first use.
 */
#include "frame/ui/screen.h"

#include "engine/core/device.h"
#include "engine/ui/drawing/canvas_walk.h"
#include "frame/scene/bounds.h"

namespace PLIX::Utils {

std::pair<Vector2, Vector2> GetSafeArea(const Rect& pixels) {
    return {pixels.Min() / Screen().Size(), pixels.Max() / Screen().Size()};
}

Rect GetScreenRect(const RectTransform& rect) { return BoxAround(rect.WorldCorners()); }

// The same step also converts back: on a screen 1080 high, 100 becomes 980 and 980 becomes 100.
Vector2 InputToScreen(Vector2 position) { return {position.x, Screen().Size().y - position.y}; }

Rect RelScreenRect(const Rect& shares) { return RelAddTwoRects(Rect::FromMinMax({}, Screen().Size()), shares); }

Rect RelAddTwoRects(const Rect& outer, const Rect& relative) {
    // Half of a rectangle at x 100 with width 200, starting from its middle, has x 100 + 200 * 0.5
    // = 200 and width 100.
    return {outer.x + outer.width * relative.x, outer.y + outer.height * relative.y, outer.width * relative.width,
            outer.height * relative.height};
}

float GetScreenDpi() {
    static const float dpi = [] {
        const float reported = (Device().displayDpi.x + Device().displayDpi.y) / 2;
        return reported != 0 ? reported : Screen().dpi != 0 ? Screen().dpi : 72;
    }();
    return dpi;
}

float GetPhysicalScreenDiagonalSize() { return glm::length(Screen().Size()) / GetScreenDpi(); }

// 4:3 is about 1.33 and passes; 16:9 is about 1.78 and does not.
bool IsTablet() { return Screen().Aspect() < 1.45f; }

}  // namespace PLIX::Utils

namespace PLIX {

Rect BoundsUtils::RectTransformToScreenSpace(RectTransform& rect, bool includeHierarchyScale) {
    const Vector2 size = rect.Size() * Vector2(includeHierarchyScale ? GetHierarchyScale(rect) : rect.WorldScale());
    // The position is that of the pivot: at x 300, with width 200 and pivot 0.5, the left edge is
    // at 200.
    const Vector2 corner = Vector2(rect.Position()) - size * rect.Pivot();
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace PLIX
