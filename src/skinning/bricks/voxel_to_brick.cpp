/*
 * Sets up the building of a voxel area as three passes over its layers, from the bottom up, each
 * of which tries to place a piece at every cell. The passes share the grid, so each sees what the
 * earlier ones consumed or marked.
 */
#include "skinning/bricks/voxel_to_brick.h"

#include "skinning/bricks/evolution_database.h"

namespace PLIX::Building::Brickification::VoxelToBrick {

SlicedWork GetEvolvingVolumeBricks(VoxelGrid& grid, VoxelizationBrickList& output, BrickBag* bag, const Bounds& area) {
    const Vector3 size(grid.Size());
    // The lower edge rounds down and the upper one up, so cells partly inside count: 1.2 to 3.5
    // covers cells 1 to 3.
    const Vector3i first(glm::clamp(area.Min(), Vector3(), size));
    const Vector3i end(area == Bounds() ? size : glm::ceil(glm::clamp(area.Max(), Vector3(), size)));

    SlicedWork work;
    const auto addPass = [&](auto place) {
        // Copies the limits, which are locals of this function. The grid, the output and the bag
        // are held by address, so they must outlive the returned work.
        work.Then(end.y - first.y, [=](int layer) {
            ForEachCell({first.x, first.y + layer, first.z}, {end.x, first.y + layer + 1, end.z}, place);
        });
    };
    // Slopes go first, because the ordinary search fills any solid cell and would leave them no
    // room.
    for (const bool atypical : {true, false}) {
        addPass(
            [&grid, &output, bag, atypical](const Vector3i& cell) { PlaceBrick(grid, output, cell, atypical, bag); });
    }
    // Covers wait until the bricks are done, since the ordinary pass makes the marks they need.
    addPass([&grid, &output](const Vector3i& cell) { PlacePlate(grid, output, cell); });
    return work;
}

// With a bag, `atypical` has no effect.
void PlaceBrick(VoxelGrid& grid, VoxelizationBrickList& list, const Vector3i& cell, bool atypical, BrickBag* bag) {
    const EvolutionDatabase& shapes = EvolutionDatabase::Instance();
    const auto brick = bag ? shapes.EvolveFromBag(grid, cell, *bag) : shapes.EvolveFromPosition(grid, cell, atypical);
    if (brick) list.Add(*brick);
}

void PlacePlate(VoxelGrid& grid, VoxelizationBrickList& list, const Vector3i& cell) {
    if (const auto plate = EvolutionDatabase::Instance().EvolvePlateFromPosition(grid, cell)) list.Add(*plate);
}

}  // namespace PLIX::Building::Brickification::VoxelToBrick
