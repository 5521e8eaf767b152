#pragma once

#include "scenes/main_scene.h"

namespace PLIX::AB {

/// Adds the choice between a quick picture and AR to the main scene, and the manager that leads into AR.
void BuildARScreens(const MainScene& scene);

/// The template of one AR session: the camera, the avatar's holders, the ground mask and the canvas.
Ref<SceneObject> BuildARView();
void BuildARCanvas(Transform& view);

}  // namespace PLIX::AB
