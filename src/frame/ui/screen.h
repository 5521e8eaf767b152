#pragma once

#include <string_view>
#include <utility>

#include "engine/ui/rect_transform.h"
#include "frame/namespaces.h"

/// Pixel rectangles start at the bottom left of the screen.
namespace PLIX::Utils {

/// The rectangle's corners as shares of the screen: the anchors of a panel that fills it.
std::pair<Vector2, Vector2> GetSafeArea(const Rect& pixels);
/// The box around a rectangle of an overlay canvas.
Rect GetScreenRect(const RectTransform& rect);
/// From a pointer position to one from the top left.
Vector2 InputToScreen(Vector2 position);
/// From shares of the screen to pixels.
Rect RelScreenRect(const Rect& shares);
/// The part of `outer` that `relative` gives in shares of it.
Rect RelAddTwoRects(const Rect& outer, const Rect& relative);

/// Worked out once; 72 when nobody knows.
float GetScreenDpi();
/// In inches.
float GetPhysicalScreenDiagonalSize();
/// The screen is less than 1.45 times as wide as it is high, as every upright one is.
bool IsTablet();

/// Hooks for a profiler.
inline void ProfilerStartSample(std::string_view) {}
inline void ProfilerEndSample() {}

}  // namespace PLIX::Utils

namespace PLIX::BoundsUtils {

/// The rectangle about its world position, without its rotation. The flag takes the scale from GetHierarchyScale.
Rect RectTransformToScreenSpace(RectTransform& rect, bool includeHierarchyScale = false);

}  // namespace PLIX::BoundsUtils
