#pragma once

#include "engine/graphics/mesh.h"

/// In metres from the middle of the floor, with z towards the window.
namespace Kiro::SimulatedRoom {

/// Of the square floor. The room's shader has this too.
inline constexpr float HalfWidth = 2.2f;
/// The middle of the round table's top.
inline constexpr Vector3 TableTop{0, 0.55f, 0.88f};
inline constexpr float TableRadius = 0.44f;

/// Sub-mesh 0 is the room with all that is in it, for "AR/SimulatedRoom"; sub-mesh 1 the shadows, for "AR/Shadow".
std::shared_ptr<Mesh> BuildFurniture();

}  // namespace Kiro::SimulatedRoom
