/*
 * Turns the meshes below a scene object, or just a box of given bounds, into a voxel grid and
 * repairs it as the settings ask. Plan creates the voxelizer and draws the meshes at once, then
 * queues the remaining stages as sliced work, which is run whole or spread over frames. Each stage
 * is preceded by a small step that publishes which one is running. The callback comes after the
 * last stage, when the grid is finished.
 */
#include "skinning/voxels/voxelization.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"
#include "frame/logger.h"
#include "skinning/voxels/grid_repairs.h"
#include "skinning/voxels/voxelization_log.h"

namespace PLIX::Building::Brickification {

namespace {
std::vector<Vector3> Color32ToVector3(const std::vector<Color32>& colors) {
    std::vector<Vector3> vectors(colors.size());
    std::ranges::transform(colors, vectors.begin(), [](Color32 color) { return Vector3(color.r, color.g, color.b); });
    return vectors;
}
}  // namespace

void Voxelization::SetModelBounds(const Bounds& bounds) {
    _modelBounds = bounds;
    _boundsSet = true;
}

// Settings and callback come by value, as the routine may resume after the caller's own are gone.
// The frame budget covers only the queued stages, not the drawing inside Plan.
Routine Voxelization::Voxelize(VoxelizationSettings settings, Done done) {
    co_await Plan(settings, done).InFrames(settings.maxProcessingTime);
}

void Voxelization::Rasterise() {
    auto renderers = Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    std::erase_if(renderers, [](const auto& renderer) { return !renderer->SharedMesh(); });
    if (renderers.empty()) {
        Console::Write(LogType::Warning,
                       "Nothing was scanned. You either pressed done to soon or something went very wrong");
    } else {
        // Starting from the first renderer drops the bounds of an earlier run, which the union
        // below would otherwise still include.
        _modelBounds = renderers.front()->WorldBounds();
    }
    for (const auto& renderer : renderers) _modelBounds.Encapsulate(renderer->WorldBounds());

    // Samples less than 1/sqrt(2) of a cell apart leave no hole for the outside to pour through, which would leave
    // the model hollow and its bone markers in thin air.
    constexpr float watertight = 2.0f / 3;
    _vox = std::make_shared<Voxelizer>(_modelBounds, plateSubdivisionFactor, watertight);
    for (const auto& renderer : renderers) {
        const auto [mesh, deformation, toWorld] = renderer->CurrentGeometry();
        std::vector<Vector3> colors = Color32ToVector3(mesh->Colors());
        // Corner colours need one entry for each vertex. Failing that, a single colour stands for
        // the whole mesh, scaled to the palette's range: a channel of 0.5 becomes 127.5.
        if (std::ssize(colors) != mesh->VertexCount()) {
            const auto material = renderer->SharedMaterial();
            colors = {(material ? material->MainColor() : Color::White).ToVector() * 255.0f};
        }
        _vox->ConvertMesh(colors, deformation ? deformation->positions : mesh->Positions(), mesh->Triangles(), toWorld,
                          false);
    }
}

SlicedWork Voxelization::Plan(const VoxelizationSettings& settings, const Done& done) {
    using Stage = BrickificationSteps;
    _step = Stage::Voxelization;
    if (settings.useMesh) {
        Rasterise();
    } else {
        if (!_boundsSet) Console::Write(LogType::Error, "Did not set bounds and no mesh is found");
        _vox = std::make_shared<Voxelizer>(_modelBounds, plateSubdivisionFactor);
    }

    SlicedWork work;
    const auto add = [&](BrickificationSteps step, const SlicedWork& stage) {
        // It also keeps this run's grid alive, should another run start meanwhile.
        work.Then([this, step, vox = _vox] { _step = step; }).Then(stage);
    };
    if (settings.voxelizeInterior) add(Stage::InteriorVoxelization, _vox->FillInterior());
    if (settings.postProcessData) {
        VoxelGrid& grid = _vox->Voxels;
        add(Stage::Flooring, FloorOutlines(grid));
        // Must come before FloorAllColumns, which extends a piece hanging over empty cells down to
        // height 0. The added cells could lift it over the minimum size.
        if (settings.removeFloating)
            add(Stage::CleanFloating, FloatingBrickCleaner::RemoveFloatingBricks(grid, minRegionSize));
        if (settings.smoothLevel > 0) add(Stage::Smoothing, _vox->SmoothVoxels(settings.smoothLevel));
        add(Stage::InteriorVoxelization, FloorAllColumns(grid));
        add(Stage::GapFilling, FillGaps(grid, 1));
    }
    // The name is copied because the settings are only a reference here.
    return work.Then([this, done, name = settings.name] {
        if (done) done({}, name);
        // Bounds count for one run: the next one without meshes needs SetModelBounds again, or it
        // logs the error.
        _boundsSet = false;
        PLIXLogger::LogDebug(VoxelizationLog, "Done brickifying, BLDX Exported");
    });
}

}  // namespace PLIX::Building::Brickification
