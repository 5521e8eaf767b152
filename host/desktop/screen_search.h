#pragma once

#include <optional>
#include <string_view>

#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"

// Finding things as a user would: by what shows on the screen.

namespace Desktop {

/// Whether the pattern, in which "*" stands for any text, is the object's name or the end of its path.
bool IsCalled(const Kiro::SceneObject& object, std::string_view pattern);

/// The pixels that it shows on, from the bottom left; nothing when it cannot be seen.
std::optional<Kiro::Rect> PlaceOnScreen(const Kiro::SceneObject& object);

/// The first object of this name that is on the screen, or in a list that is. Empty when there is none.
Kiro::Ref<Kiro::SceneObject> FindOnScreen(std::string_view pattern);

/// Does nothing to an object that is in no list.
void ScrollIntoView(const Kiro::SceneObject& object);

}  // namespace Desktop
