#pragma once

#include "engine/scene/component.h"
#include "skinning/bricks/brick_list.h"
#include "skinning/voxels/voxelizer.h"

namespace PLIX::Building::Brickification {

struct VoxelizationSettings {
    std::string name;           ///< Handed to the callback.
    int maxProcessingTime = 0;  ///< Milliseconds a frame, for the run that spans frames.
    bool useMesh = false;       ///< Otherwise the grid is empty, and spans the bounds that were set.
    bool voxelizeInterior = false;

    bool postProcessData = false;  ///< Prepares the grid for building with bricks, as the next two say.
    bool removeFloating = false;
    int smoothLevel = 0;
};

/// Voxelizes the meshes below its object.
class Voxelization final : public Component {
public:
    enum class BrickificationSteps {
        Flooring,
        CleanFloating,
        Smoothing,
        InteriorVoxelization,
        GapFilling,
        Voxelization
    };
    /// The list is empty: fitting bricks to the grid is up to the caller.
    using Done = std::function<void(const VoxelizationBrickList&, const std::string& name)>;

    float plateSubdivisionFactor = 1;  ///< The voxelizer's resolution.
    int minRegionSize = 1000;

    void SyncVoxelize(const VoxelizationSettings& settings, const Done& done) { Plan(settings, done).Run(); }
    Routine Voxelize(VoxelizationSettings settings, Done done);

    /// That of the last run.
    const std::shared_ptr<Voxelizer>& VoxelWorld() const { return _vox; }
    /// What the run is doing.
    BrickificationSteps Step() const { return _step; }

    const Bounds& ModelBounds() const { return _modelBounds; }
    /// For the next run without meshes.
    void SetModelBounds(const Bounds& bounds);

private:
    /// Draws the meshes at once, and returns the rest.
    SlicedWork Plan(const VoxelizationSettings& settings, const Done& done);
    void Rasterise();

    Bounds _modelBounds;
    bool _boundsSet = false;
    std::shared_ptr<Voxelizer> _vox;
    BrickificationSteps _step = BrickificationSteps::Voxelization;
};

}  // namespace PLIX::Building::Brickification
