#pragma once

#include "engine/math/geometry.h"
#include "skinning/voxels/color_palette.h"
#include "skinning/voxels/sliced_work.h"
#include "skinning/voxels/voxel_grid.h"

namespace PLIX::Building::Brickification {

/// Turns triangles into a grid of palette materials. The model starts at cell 0, and spare cells lie beyond it.
class Voxelizer {
public:
    static constexpr float PLIXVoxelSize = 0.04f;
    static constexpr double MostCells = 64e6;

    enum class OriginalWorldVoxelUnit { CM = 1, M = 100 };
    struct Sample {
        Vector3 position, color;
    };

    VoxelGrid Voxels;

    /// A voxel's edge is PLIXVoxelSize / resolution, and lines are drawn in steps of that times `precision`. Without
    /// a palette it takes the resource "PLIXColors". Throws ArgumentError when that makes no grid of a sane size.
    Voxelizer(const Bounds& modelBounds, float resolution, float precision = 1,
              std::shared_ptr<const ColorPalette> palette = {});
    virtual ~Voxelizer() = default;

    float VoxelSize() const { return _voxelSize; }
    const Bounds& ModelBounds() const { return _modelBounds; }
    /// The cell may lie outside the grid.
    Vector3i GetVoxelCoordinatesForPoint(const Vector3& point) const;

    /// Draws the triangles, in one colour or in the mean of their corners' colours. The last one drawn wins a cell.
    void ConvertMesh(std::span<const Vector3> colors, std::span<const Vector3> vertices,
                     std::span<const std::uint32_t> triangles, const Matrix4& toWorld, bool useLab);
    /// A fan of lines from `a` to the opposite edge.
    void ColorTriangle(int material, const Vector3& a, const Vector3& b, const Vector3& c);
    void ColorVoxelsOnLine(const Vector3& from, const Vector3& to, int material);
    virtual int GetMaterial(const Vector3& color, bool useLABSpace) const;

    /// Fills the grid from coloured points, each a box of `sampleSize`. A cell takes the one that overlaps it most.
    void ConvertArea(std::span<const Sample> samples, OriginalWorldVoxelUnit unit, bool useLABSpace, float sampleSize,
                     const Vector3& areaLowerLeft);

    /// Marks the empty cells that can be reached from the faces of the grid.
    [[nodiscard]] SlicedWork MarkOutside();
    /// Gives each remaining empty cell the material above it.
    [[nodiscard]] SlicedWork MarkInterior();
    [[nodiscard]] SlicedWork FillInterior() { return MarkOutside().Then(MarkInterior()); }
    /// Gives each solid cell the most common material within `kernelSize` cells, the lowest id on a tie.
    [[nodiscard]] SlicedWork SmoothVoxels(int kernelSize);

private:
    void SetCell(const Vector3& point, int material);
    void ExpandOuterPoint(const Vector3i& point);
    void AddColorsToWorld(const Vector3& lower, const Vector3& upper, float cellSize, int material);

    std::shared_ptr<const ColorPalette> _colorPalette;
    Bounds _modelBounds;
    Vector3 _origin;
    float _voxelSize;
    float _minimumVoxelDimension;
    std::vector<float> _voxelWeight;
    std::vector<Vector3i> _floodQueue;
};

}  // namespace PLIX::Building::Brickification
