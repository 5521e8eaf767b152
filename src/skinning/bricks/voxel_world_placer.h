#pragma once

#include "engine/scene/scene_object.h"
#include "skinning/voxels/voxel_grid.h"

/// Stands a brick-built object on the landscape of a grid. Cells beyond the grid are left alone.
namespace PLIX::Building::Brickification::VoxelWorldPlacer {

inline constexpr int maxExtrude = 6;
inline constexpr Vector3i NoPlace{-1, -1, -1};

/// Finds the cell where the object rests with its corner above `ground` (x and z), clears its room and props it up
/// with `material`. It sinks into a top layer of fewer than `allowedPenetrations` cells. NoPlace when it is too tall.
Vector3i PrepareForPlacement(VoxelGrid& grid, int material, const SceneObject& object, Vector2 ground,
                             int allowedPenetrations);
void PlaceInWorld(SceneObject& object, Ref<Transform> parent, const Vector3i& cell);

void Clean(VoxelGrid& grid, const Vector3i& cell, const Vector3i& size);
/// Fills each column of the base from `cell` down to the first solid one, at most maxExtrude deep and above layer 0.
void Extrude(VoxelGrid& grid, int material, const Vector3i& cell, int baseSizeX, int baseSizeZ);

/// The origin when nothing is solid above layer 0.
Vector3i FindHighestPoint(const VoxelGrid& grid);
/// The lowest of the three consecutive plate layers, up to `highestPoint`, that hold the most objects.
int GetBrickBase(const SceneObject& brickContainer, int highestPoint);

}  // namespace PLIX::Building::Brickification::VoxelWorldPlacer
