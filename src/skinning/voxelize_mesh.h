#pragma once

#include "engine/scene/scene_object.h"
#include "skinning/heat_field.h"
#include "skinning/voxels/voxelization.h"

namespace PLIX::Building::Brickification {

/// A source of heat. Its object is a child of the bone that it stands for, and has a marker mesh where the heat starts.
class HeatNode final : public Component {
public:
    Color debugColor = Color::White;
    float startingHeatValue = 255;
    float loss = 5;  ///< For each voxel travelled.

    float MaxHeat() const { return startingHeatValue; }
};

struct HeatData {
    Ref<HeatNode> heatSource;
    float heat = 0;
};

/// Voxelizes the meshes below its object with the Voxelization beside it, and heats them from bone markers.
class VoxelizeMesh final : public Component {
public:
    /// Each has a marker mesh and a HeatNode on it or below it.
    std::vector<Ref<Transform>> bones;

    /// All is done by the time `done` is called, within this call.
    void StartVoxelizing(const Action& done);

    /// The sources that reach the voxel of a world point, in the order of the markers. A voxel has one kind or none.
    std::vector<HeatData> GetHighHeatForVert(const Vector3& point) const {
        return HeatAt(point, HeatField::Warmth::High);
    }
    std::vector<HeatData> GetLowHeatForVert(const Vector3& point) const {
        return HeatAt(point, HeatField::Warmth::Low);
    }

    /// For looking at a rig: a new object that shows the voxels that a source's high heat reaches, in its colour.
    Ref<SceneObject> DrawHeatDataForSource(const HeatNode& source) const;

private:
    void DoneConverting();
    std::vector<Vector3i> SourceHeatInit(const Transform& marker) const;
    std::vector<HeatData> HeatAt(const Vector3& point, HeatField::Warmth kind) const;

    std::shared_ptr<const Voxelizer> _voxelWorld;
    std::vector<Ref<HeatNode>> _sources;
    std::shared_ptr<const HeatField> _voxelHeatData;
};

}  // namespace PLIX::Building::Brickification
