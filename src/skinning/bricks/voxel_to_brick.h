#pragma once

#include "engine/math/geometry.h"
#include "skinning/bricks/brick_bag.h"
#include "skinning/bricks/brick_list.h"
#include "skinning/voxels/sliced_work.h"

namespace PLIX::Building::Brickification::VoxelToBrick {

/// Builds an area of the grid, or all of it for empty bounds, layer by layer: first with slopes, then with bricks and
/// plates, then with cover pieces. It consumes the grid. With a bag it uses only what the bag holds.
[[nodiscard]] SlicedWork GetEvolvingVolumeBricks(VoxelGrid& grid, VoxelizationBrickList& output,
                                                 BrickBag* bag = nullptr, const Bounds& area = {});

// Each adds at most one brick.
void PlaceBrick(VoxelGrid& grid, VoxelizationBrickList& list, const Vector3i& cell, bool atypical, BrickBag* bag);
void PlacePlate(VoxelGrid& grid, VoxelizationBrickList& list, const Vector3i& cell);

}  // namespace PLIX::Building::Brickification::VoxelToBrick
