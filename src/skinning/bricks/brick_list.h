#pragma once

#include <deque>
#include <string>

#include "skinning/voxels/voxel_grid.h"

namespace PLIX::Building::Brickification {

/// One brick that the fitter has placed.
struct VoxelizationBrick {
    Quaternion rotation;
    Vector3 position;
    int material = 0;
    int designID = 0;
    Vector3i size;  ///< In cells.

    /// Takes the size from the shape table, if that has this design in this rotation.
    const Vector3i& GetSize();
};

struct VoxelizationBrickList {
    std::deque<VoxelizationBrick> bricks;

    /// Merges two lists that run from the lowest brick up into one that runs from the highest down.
    static VoxelizationBrickList Merge(const VoxelizationBrickList& first, const VoxelizationBrickList& second);

    void Add(const VoxelizationBrick& brick) { bricks.push_back(brick); }
    void Add(const VoxelizationBrickList& other) {
        bricks.insert(bricks.end(), other.bricks.begin(), other.bricks.end());
    }
    /// The brick becomes the first.
    void PushBack(const VoxelizationBrick& brick) { bricks.push_front(brick); }

    /// A BLDX 5.0 document with one part for each brick.
    std::string ToBldx() const;
};

}  // namespace PLIX::Building::Brickification
