#pragma once

#include "skinning/voxels/sliced_work.h"
#include "skinning/voxels/voxel_grid.h"

// What a grid needs before bricks can be built from it. Here any value but Empty counts as filled.

namespace PLIX::Building::Brickification {

/// The height of the lowest filled cell of a column; -1 when there is none.
int GetLowestVoxel(const VoxelGrid& grid, int x, int z);
void FillColumnToGround(VoxelGrid& grid, int x, int z);

/// Grounds the first and the last column of each run of filled ones, in both directions.
[[nodiscard]] SlicedWork FloorOutlines(VoxelGrid& grid);
[[nodiscard]] SlicedWork FloorAllColumns(VoxelGrid& grid);
/// Closes every hole of one cell that has a material on two opposite sides.
[[nodiscard]] SlicedWork FillGaps(VoxelGrid& grid, int passes);

namespace FloatingBrickCleaner {
/// Empties each connected region that has fewer than `minRegionSize` coordinates, at three for each cell.
[[nodiscard]] SlicedWork RemoveFloatingBricks(VoxelGrid& grid, int minRegionSize);
}  // namespace FloatingBrickCleaner

}  // namespace PLIX::Building::Brickification
