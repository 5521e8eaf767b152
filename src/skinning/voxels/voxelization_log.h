/*
 * Gives the voxelization code one shared name for its debug messages.
 */
#pragma once

#include <string_view>

namespace PLIX::Building::Brickification {
inline constexpr std::string_view VoxelizationLog = "ZadaviVIZ.Voxelization";
}
