/*
 * Grounds columns, closes narrow gaps and empties small regions, all in place. The builders only
 * describe the work, as numbered units of one column or one row along z, and no cell changes until
 * the returned job runs. The job holds the grid by reference and the size it had when the job was
 * built, so the grid must stay alive and keep its dimensions until the end.
 */
#include "skinning/voxels/grid_repairs.h"

#include <memory>

#include "frame/logger.h"
#include "skinning/voxels/voxelization_log.h"

namespace PLIX::Building::Brickification {

namespace {

/// Takes the material of the lower neighbour, on the first axis that has one on both sides.
bool Bridge(VoxelGrid& grid, const Vector3i& cell) {
    if (grid[cell] > 0) return false;
    for (const Vector3i& step : {Vector3i(1, 0, 0), Vector3i(0, 0, 1), Vector3i(0, 1, 0)}) {
        const Vector3i before = cell - step, after = cell + step;
        if (!grid.Contains(before) || !grid.Contains(after) || grid[before] <= 0 || grid[after] <= 0) continue;
        // Written at once, so a cell filled here can support a later one. Along one axis 5 0 7
        // becomes 5 5 7, while 5 0 0 7 stays, as neither hole has a material on both sides.
        grid[cell] = grid[before];
        return true;
    }
    return false;
}

}  // namespace

int GetLowestVoxel(const VoxelGrid& grid, int x, int z) {
    for (int y = 0; y < grid.Size().y; ++y) {
        if (grid[{x, y, z}] != VoxelGrid::Empty) return y;
    }
    return -1;
}

void FillColumnToGround(VoxelGrid& grid, int x, int z) {
    const int lowest = GetLowestVoxel(grid, x, z);
    // From the ground up, 0 0 5 0 7 becomes 5 5 5 0 7. An empty column gives -1, so the loop does
    // not run.
    for (int y = 0; y < lowest; ++y) grid[{x, y, z}] = grid[{x, lowest, z}];
}

SlicedWork FloorOutlines(VoxelGrid& grid) {
    const int depth = grid.Size().z;
    return {grid.Size().x * depth, [&grid, depth](int column) {
                const Vector3i cell(column / depth, 0, column % depth);
                for (const Vector3i& step : FaceNeighbours) {
                    const Vector3i beside = cell + step;
                    // Grounding never puts anything into an empty column, so the order of the
                    // columns does not change this test.
                    const bool endsRun =
                        step.y == 0 && (!grid.Contains(beside) || GetLowestVoxel(grid, beside.x, beside.z) < 0);
                    if (endsRun) return FillColumnToGround(grid, cell.x, cell.z);
                }
            }};
}

SlicedWork FloorAllColumns(VoxelGrid& grid) {
    const int depth = grid.Size().z;
    return {grid.Size().x * depth,
            [&grid, depth](int column) { FillColumnToGround(grid, column / depth, column % depth); }};
}

SlicedWork FillGaps(VoxelGrid& grid, int passes) {
    const Vector3i size = grid.Size();
    const auto bridged = std::make_shared<int>();
    return SlicedWork(passes * size.x * size.y,
                      [&grid, size, bridged](int row) {
                          // The remainder starts x again for each pass: in a grid 2 wide and 3
                          // high, row 7 is x 0, y 1 of the second pass.
                          for (Vector3i cell(row / size.y % size.x, row % size.y, 0); cell.z < size.z; ++cell.z) {
                              *bridged += Bridge(grid, cell);
                          }
                      })
        .Then([bridged] { PLIXLogger::LogDebug(VoxelizationLog, "bridged {0} gaps", *bridged); });
}

SlicedWork FloatingBrickCleaner::RemoveFloatingBricks(VoxelGrid& grid, int minRegionSize) {
    const Vector3i size = grid.Size();
    // Shared by all units, because a region can spread over many rows and must be judged once, as
    // a whole.
    const auto visited = std::make_shared<std::vector<bool>>(grid.CellCount());
    return {size.x * size.y, [&grid, size, minRegionSize, visited](int row) {
                std::vector<Vector3i> region;
                const auto join = [&](const Vector3i& cell) {
                    if (!grid.Contains(cell) || grid[cell] == VoxelGrid::Empty || (*visited)[grid.IndexOf(cell)])
                        return;
                    (*visited)[grid.IndexOf(cell)] = true;
                    region.push_back(cell);
                };
                for (Vector3i seed(row / size.y, row % size.y, 0); seed.z < size.z; ++seed.z) {
                    region.clear();
                    join(seed);
                    // Goes by index, since join can grow the vector while it is being read.
                    for (std::size_t next = 0; next < region.size(); ++next) {
                        for (const Vector3i& step : FaceNeighbours) join(region[next] + step);
                    }
                    // With a minimum of 1000, 333 cells count as 999 and are emptied, while 334
                    // count as 1002 and stay.
                    if (3 * std::ssize(region) >= minRegionSize) continue;
                    for (const Vector3i& cell : region) grid[cell] = VoxelGrid::Empty;
                }
            }};
}

}  // namespace PLIX::Building::Brickification
