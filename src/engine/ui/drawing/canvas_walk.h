#pragma once

#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Kiro {

/// What a graphic inherits from the objects above it.
struct Surroundings {
    CanvasGroup::Effect groups;
    std::optional<Rect> clip;         ///< In the world's x and y.
    std::optional<Matrix4> feedback;  ///< Of pressed controls, from world to world.
    float brightness = 1;
};

enum class WalkFor { Drawing, Pointer };

/// Visits the graphics of a canvas from back to front, leaving out branches that cannot be seen, or cannot be hit.
/// The visitor must leave the scene as it is.
void WalkCanvas(const Canvas& canvas, WalkFor purpose,
                const std::function<void(Graphic&, const RectTransform&, const Surroundings&)>& visit);

/// The box around points, in x and y.
template <class Points>
Rect BoxAround(const Points& points) {
    Vector2 min = points[0], max = min;
    for (const auto& point : points) {
        min = glm::min(min, Vector2(point));
        max = glm::max(max, Vector2(point));
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace Kiro
