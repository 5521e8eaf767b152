#pragma once

#include "builder/stage/avatar_camera.h"
#include "frame/rendering/rendering_layers.h"

namespace PLIX::AB {

/// Where things stand in the main scene. The camera looks along +z, so the row of slots runs from left to right.
namespace StageLayout {
inline constexpr float CameraHeight = 0.5f;
inline constexpr float CameraDistance = 24;
/// The height of a slot holder. Its figure's feet are 0.3 below it.
inline constexpr float SlotY = -1.6f;
/// What a thumbnail from the service spans at the figure, centred at the camera's height.
inline constexpr Vector2 PortraitSize{5.0625f, 9};
/// For the cards behind the figures. BACKGROUND_LAYER would not do: it is the figure's own layer by another name.
inline int CardLayer() { return LayerTable::EOP_BACKGROUND_LAYER; }
}  // namespace StageLayout

struct Stage {
    Ref<AvatarCamera> avatarCamera;
    Ref<Camera> mainCamera;              ///< Draws the figure.
    Ref<Camera> outfitBackgroundCamera;  ///< Draws the cards behind it, on the card layer.
    Ref<Camera> worldspaceViewCamera;    ///< Draws the world canvases over both, on the interface layer.
};

/// Builds the cameras, the snapshot camera, the light, the sound and the effects of the main scene. The caller gives
/// the avatar camera its screens and its two screen areas.
Stage BuildStage();

/// A camera that only fills the screen with charcoal, before all others.
Ref<Camera> BuildGroundCamera(std::string name);

}  // namespace PLIX::AB
