/*
 * Fits a brick-built object into a voxel landscape. PrepareForPlacement measures the object in
 * whole cells, lowers that footprint until something solid lies beneath it, then empties the room
 * and fills the gaps underneath. PlaceInWorld takes such a corner cell and measures the object
 * again to turn the corner into an origin. Nothing is kept between calls: the results are in the
 * grid and in the object's transform.
 */
#include "skinning/bricks/voxel_world_placer.h"

#include "engine/graphics/renderer.h"
#include "skinning/bricks/evolution_database.h"

namespace PLIX::Building::Brickification::VoxelWorldPlacer {

namespace {

/// In cells.
struct Footprint {
    Vector3i toOrigin;  ///< From its corner to the object's origin.
    Vector3i size;
};

Footprint FootprintOf(const SceneObject& object) {
    std::optional<Bounds> bounds;
    for (const auto& filter : object.GetComponentsInChildren<MeshFilter>()) {
        if (!filter->sharedMesh) continue;
        if (!bounds) bounds = filter->sharedMesh->GetBounds();
        bounds->Encapsulate(filter->sharedMesh->GetBounds());
    }
    if (!bounds) return {};

    // The origin is the middle of a knob, half a cell from the lines of the grid.
    const Vector3 origin = object.GetTransform().Position(), half = BrickCellSize * 0.5f;
    // Rounds to whole cells, so small errors in the bounds do not change the size. With the origin
    // 0.5 cells from the low side and 1.5 from the high side, before is 0 and after is 2, which
    // makes a width of 2.
    const auto cells = [](const Vector3& length) { return Vector3i(glm::roundEven(length / BrickCellSize)); };
    const Vector3i before = cells(origin - bounds->Min() - half), after = cells(bounds->Max() - origin + half);
    return {{before.x, 0, before.z}, {before.x + after.x, cells(bounds->Size()).y, before.z + after.z}};
}

int CountSolid(const VoxelGrid& grid, const Vector3i& cell, const Vector3i& size) {
    int count = 0;
    ForEachCell(cell, cell + size, [&](const Vector3i& each) { count += grid.ValidSpace(each); });
    return count;
}

}  // namespace

Vector3i PrepareForPlacement(VoxelGrid& grid, int material, const SceneObject& object, Vector2 ground,
                             int allowedPenetrations) {
    const Vector3i size = FootprintOf(object).size, layer(size.x, 1, size.z), down(0, -1, 0);
    Vector3i cell(int(ground.x), grid.Size().y, int(ground.y));
    int restsOn = 0;
    while (cell.y > 1 && (restsOn = CountSolid(grid, cell + down, layer)) == 0) --cell.y;
    // Tested before the first write, so a refused object leaves the grid as it was. In a grid 32
    // high with the object resting at 20, a height of 11 fits and 12 is refused.
    if (size.y >= grid.Size().y - cell.y) return NoPlace;

    // This moves `cell` itself, so the clearing and the props below work from the lowered layer.
    if (restsOn < allowedPenetrations) Clean(grid, cell += down, layer);
    Clean(grid, cell, size);
    Extrude(grid, material, cell + down, size.x, size.z);
    return cell;
}

void PlaceInWorld(SceneObject& object, Ref<Transform> parent, const Vector3i& cell) {
    const Vector3i toOrigin = FootprintOf(object).toOrigin;
    object.GetTransform().SetParent(parent);
    object.GetTransform().SetLocalPosition(Vector3(cell + toOrigin) * BrickCellSize);
}

void Clean(VoxelGrid& grid, const Vector3i& cell, const Vector3i& size) {
    ForEachCell(glm::max(cell, 0), glm::min(cell + size, grid.Size()),
                [&](const Vector3i& each) { grid[each] = VoxelGrid::Empty; });
}

void Extrude(VoxelGrid& grid, int material, const Vector3i& cell, int baseSizeX, int baseSizeZ) {
    ForEachCell(cell, cell + Vector3i(baseSizeX, 1, baseSizeZ), [&](Vector3i prop) {
        // `prop` is a copy, so each column descends on its own. From a cell.y of 10 it fills
        // layers 10 to 5 at most.
        for (; prop.y >= 1 && prop.y > cell.y - maxExtrude && grid.Contains(prop) && !grid.ValidSpace(prop); --prop.y) {
            grid[prop] = material;
        }
    });
}

Vector3i FindHighestPoint(const VoxelGrid& grid) {
    Vector3i highest;
    ForEachCell({}, grid.Size(), [&](const Vector3i& cell) {
        if (cell.y > highest.y && grid.ValidSpace(cell)) highest = cell;
    });
    return highest;
}

int GetBrickBase(const SceneObject& brickContainer, int highestPoint) {
    std::vector<int> counts(std::max(highestPoint + 1, 0));
    for (const auto& transform : brickContainer.GetComponentsInChildren<Transform>()) {
        const float layer = transform->LocalPosition().y / BrickCellSize.y;
        // The range is tested on the float, because a negative value must not reach the cast to an
        // index. The cast drops the fraction: 2.6 counts for layer 2.
        if (layer > 0 && layer < float(counts.size())) ++counts[std::size_t(layer)];
    }
    const auto threeFrom = [&](int layer) { return counts[layer] + counts[layer + 1] + counts[layer + 2]; };
    int base = 0;
    for (int layer = 1; layer + 2 <= highestPoint; ++layer) {
        // Only a larger sum moves the base, so the lowest of equals wins. Counts of 0, 2, 5, 1, 1,
        // 0 give sums of 7, 8, 7 and 2, hence base 1.
        if (threeFrom(layer) > threeFrom(base)) base = layer;
    }
    return base;
}

}  // namespace PLIX::Building::Brickification::VoxelWorldPlacer
