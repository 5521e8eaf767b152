#pragma once

#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace PLIX::AB {

/// One card of the wardrobe, with its buttons, its thumbnail and the collider for taps. All lie in the figure's own
/// plane, so they never shift against it; the order of the cameras sorts them.
Ref<SceneObject> BuildAvatarSlot();
/// The soft patch under a live figure.
Ref<SceneObject> BuildAvatarShadow();

}  // namespace PLIX::AB
