/*
 * Connects the voxelizer with the heat field and translates between world points and voxels.
 * StartVoxelizing leads to DoneConverting, which collects seeds from the marker meshes and builds
 * the field. Later queries turn a point into a cell and read its heat. The position of a node in
 * _sources is its slot in the field, so the two are rebuilt together.
 */
#include "skinning/voxelize_mesh.h"

#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"

namespace PLIX::Building::Brickification {

void VoxelizeMesh::StartVoxelizing(const Action& done) {
    // Needs a Voxelization on the same object. The callback captures by reference, `done`
    // included, which holds only because it runs before this call returns.
    Owner().GetComponent<Voxelization>()->SyncVoxelize({.useMesh = true, .voxelizeInterior = true},
                                                       [&](const VoxelizationBrickList&, const std::string&) {
                                                           DoneConverting();
                                                           if (done) done();
                                                       });
}

void VoxelizeMesh::DoneConverting() {
    // Has to be set first, since SourceHeatInit uses it to find the voxels.
    _voxelWorld = Owner().GetComponent<Voxelization>()->VoxelWorld();
    _sources.clear();
    std::vector<HeatField::Source> sources;
    for (const Ref<Transform>& marker : bones) {
        const auto node = marker->Owner().GetComponentInChildren<HeatNode>(Search::IncludeInactive);
        if (!node) continue;
        // Both lists grow together, and a marker without a HeatNode is left out of both. A node
        // without a marker mesh keeps its slot but has no seeds, so it gives no heat.
        _sources.push_back(node);
        sources.push_back({SourceHeatInit(*marker), node->MaxHeat(), node->loss});
    }
    _voxelHeatData = std::make_shared<HeatField>(_voxelWorld->Voxels, sources);
}

std::vector<Vector3i> VoxelizeMesh::SourceHeatInit(const Transform& marker) const {
    std::vector<Vector3i> seeds;
    const auto filter = marker.Owner().GetComponentInChildren<MeshFilter>(Search::IncludeInactive);
    if (!filter || !filter->sharedMesh) return seeds;
    for (const Vector3& vertex : filter->sharedMesh->Positions()) {
        // Only the voxels at the vertices become seeds, not those under the faces between them.
        // Several vertices may fall into one voxel, as the field drops repeats.
        seeds.push_back(_voxelWorld->GetVoxelCoordinatesForPoint(filter->GetTransform().TransformPoint(vertex)));
    }
    return seeds;
}

std::vector<HeatData> VoxelizeMesh::HeatAt(const Vector3& point, HeatField::Warmth kind) const {
    std::vector<HeatData> found;
    // Before the first voxelizing there is no field, and the answer is empty.
    if (!_voxelHeatData) return found;
    const Vector3i cell = _voxelWorld->GetVoxelCoordinatesForPoint(point);
    if (_voxelHeatData->WarmthOf(cell) != kind) return found;
    const std::span<const float> heat = _voxelHeatData->HeatAt(cell);
    found.reserve(heat.size());
    for (std::size_t slot = 0; slot < heat.size(); ++slot) {
        // Zeros are left out, so the result can be shorter than the list of sources. Heats of 0
        // and 240 give one entry, for the second source.
        if (heat[slot] > 0) found.push_back({_sources[slot], heat[slot]});
    }
    return found;
}

Ref<SceneObject> VoxelizeMesh::DrawHeatDataForSource(const HeatNode& source) const {
    const auto cube = Primitives::Cube();
    std::vector<Mesh::Placed> cubes;
    if (_voxelWorld) {
        const float edge = _voxelWorld->VoxelSize();
        ForEachCell({}, _voxelWorld->Voxels.Size(), [&](const Vector3i& cell) {
            // The half moves the point to the middle of the voxel, away from its borders. With a
            // minimum of 0 and an edge of 0.1, cell 2 has its centre at 0.25.
            const Vector3 centre = _voxelWorld->ModelBounds().Min() + (Vector3(cell) + 0.5f) * edge;
            for (const HeatData& entry : GetHighHeatForVert(centre)) {
                // Compares addresses, so `source` must be the very component that was heated. The
                // raw pointer to the cube mesh is valid as long as `cube` lives.
                if (entry.heatSource.Get() == &source) cubes.push_back({cube.get(), Trs(centre, {}, Vector3(edge))});
            }
        });
    }
    const auto view = SceneObject::Create("Heat of " + source.Name());
    view->AddComponent<MeshFilter>(Mesh::Combine(cubes));
    const auto material = Material::Create("Unlit/Texture");
    material->SetMainColor(source.debugColor);
    view->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return view;
}

}  // namespace PLIX::Building::Brickification
