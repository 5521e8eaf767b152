/*
 * Maps world positions to grid cells and gives them the nearest palette material. Triangles are
 * drawn as fans of sampled lines, which colours surfaces only, while coloured points are drawn as
 * boxes that compete for cells by overlap. Filling the interior takes two stages in a fixed order:
 * a flood from the faces of the grid marks the open space, then a sweep down each column fills
 * what is still empty. These stages and the smoothing are returned as sliced work on this object's
 * own grid, so the voxelizer must outlive them.
 */
#include "skinning/voxels/voxelizer.h"

#include <algorithm>
#include <map>

#include "engine/io/resources.h"
#include "frame/logger.h"
#include "skinning/voxels/voxelization_log.h"

namespace PLIX::Building::Brickification {

namespace {
/// Calls `visit` at `from`, and then after each whole step of this length towards `to`.
template <class Visit>
void Walk(const Vector3& from, const Vector3& to, float stepLength, Visit visit) {
    constexpr float mostSteps = 1e5f;  // Longer than any grid; also what a length that is no number counts as.
    const Vector3 span = to - from;
    // Not rounded: a span of 1.0 with a step of 0.4 gives 2.5 steps and visits at 0, 0.4 and 0.8,
    // so `to` itself can be left out.
    const float steps = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z) / stepLength;
    visit(from);
    // Negated so that NaN leaves here too, with only `from` visited. A span of zero gives no
    // steps, and the division below is not reached.
    if (!(steps < mostSteps)) return;
    for (float step = 1; step <= steps; ++step) visit(from + span * (step / steps));
}
}  // namespace

Voxelizer::Voxelizer(const Bounds& modelBounds, float resolution, float precision,
                     std::shared_ptr<const ColorPalette> palette)
    : _colorPalette(palette ? std::move(palette) : Resources::Load<ColorPalette>("PLIXColors")),
      _modelBounds(modelBounds),
      _origin(modelBounds.Min()),
      _voxelSize(PLIXVoxelSize / resolution),
      _minimumVoxelDimension(_voxelSize * precision) {
    if (!_colorPalette) throw FileNotFoundError("PLIXColors");
    // An edge of 1.02 with voxels of 0.04 gives 25.5 + 4, cut to 29 cells, and one more for the
    // height.
    const Vector3 size = glm::trunc(modelBounds.Size() / _voxelSize + 4.0f) + Axis::Up;
    // Tested before the conversion to int, which is undefined for values out of range. NaN fails
    // the comparisons, and the product is taken in double so that it keeps its precision.
    const bool sane = size.x >= 4 && size.y >= 5 && size.z >= 4 && double(size.x) * size.y * size.z <= MostCells &&
                      std::isfinite(_origin.x + _origin.y + _origin.z) && _minimumVoxelDimension > 0;
    if (!sane)
        throw ArgumentError(fmt::format("A model of {} x {} x {} voxels cannot be voxelized", size.x, size.y, size.z));
    Voxels = VoxelGrid(Vector3i(size));
}

Vector3i Voxelizer::GetVoxelCoordinatesForPoint(const Vector3& point) const {
    const auto cell = [&](float offset) {
        const float index = offset / _voxelSize;
        // Cuts towards zero: an offset of -0.5 cells gives 0, one of -1.5 gives -1. NaN and huge
        // offsets also become -1, which Contains rejects.
        return std::abs(index) < 1e9f ? int(index) : -1;
    };
    return {cell(point.x - _origin.x), cell(point.y - _origin.y), cell(point.z - _origin.z)};
}

void Voxelizer::SetCell(const Vector3& point, int material) {
    if (const Vector3i cell = GetVoxelCoordinatesForPoint(point); Voxels.Contains(cell)) Voxels[cell] = material;
}

int Voxelizer::GetMaterial(const Vector3& color, bool useLABSpace) const {
    using namespace ColorConverter;
    return (useLABSpace ? GetClosestColorLab : GetClosestColorDistance)(*_colorPalette, color).material;
}

void Voxelizer::ConvertMesh(std::span<const Vector3> colors, std::span<const Vector3> vertices,
                            std::span<const std::uint32_t> triangles, const Matrix4& toWorld, bool useLab) {
    std::vector<Vector3> world(vertices.size());
    std::ranges::transform(vertices, world.begin(),
                           [&](const Vector3& vertex) { return MultiplyPoint(toWorld, vertex); });
    // A single colour is looked up once for the whole mesh. Otherwise `colors` needs an entry for
    // each vertex, since the indices are checked against the vertices alone.
    const bool plain = colors.size() == 1;
    int material = plain ? GetMaterial(colors.front(), useLab) : 0;
    // An incomplete triple at the end is ignored, and a triangle that names a missing vertex is
    // skipped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (std::max({a, b, c}) >= world.size()) continue;
        if (!plain) material = GetMaterial((colors[a] + colors[b] + colors[c]) / 3.0f, useLab);
        ColorTriangle(material, world[a], world[b], world[c]);
    }
}

void Voxelizer::ColorTriangle(int material, const Vector3& a, const Vector3& b, const Vector3& c) {
    SetCell(a, material);
    Walk(b, c, _minimumVoxelDimension, [&](const Vector3& onEdge) { ColorVoxelsOnLine(onEdge, a, material); });
    // Walk can stop up to a step short of its target, so the edge from c is drawn separately, just
    // as the corner a is set on its own above.
    ColorVoxelsOnLine(c, a, material);
}

void Voxelizer::ColorVoxelsOnLine(const Vector3& from, const Vector3& to, int material) {
    Walk(from, to, _minimumVoxelDimension, [&](const Vector3& point) { SetCell(point, material); });
}

void Voxelizer::ConvertArea(std::span<const Sample> samples, OriginalWorldVoxelUnit unit, bool useLABSpace,
                            float sampleSize, const Vector3& areaLowerLeft) {
    // Keeps the weights of earlier calls, so a later area must overlap a cell more than they did
    // to take it over. New weights are 0.
    _voxelWeight.resize(Voxels.CellCount());
    for (const Sample& sample : samples) {
        // Turns the y axis over, then measures from the area's corner. The cell edge passed on
        // comes from PLIXVoxelSize and the unit, not from this voxelizer's origin or resolution.
        const Vector3 lower = sample.position * Vector3(1, -1, 1) - areaLowerLeft / float(unit);
        AddColorsToWorld(lower, lower + sampleSize, PLIXVoxelSize / float(unit),
                         GetMaterial(sample.color, useLABSpace));
    }
}

void Voxelizer::AddColorsToWorld(const Vector3& lower, const Vector3& upper, float cellSize, int material) {
    const Vector3 first = glm::roundEven(lower / cellSize), size(Voxels.Size());
    // A box whose first cell is outside the grid is dropped whole; one that only ends outside is
    // cut off below.
    if (!glm::all(glm::greaterThanEqual(first, Vector3())) || !glm::all(glm::lessThan(first, size))) return;
    // The lower limit gives even a tiny box one cell: from 1.6 to 1.9, with cells of 1, it starts
    // at 2 and ends before 3.
    const Vector3 end = glm::clamp(glm::ceil(upper / cellSize), first + 1.0f, size);
    ForEachCell(Vector3i(first), Vector3i(end), [&](const Vector3i& cell) {
        // The box is taken to start in the first cell, so only the upper faces cut that one.
        const Vector3 from = glm::mix(Vector3(cell) * cellSize, lower, glm::equal(cell, Vector3i(first)));
        // Along one axis with cells of 1, a box from 1.6 to 3.6 covers cells 2 and 3. Cell 2 gets
        // 3 - 1.6 = 1.4 and cell 3 gets 3.6 - 3 = 0.6.
        const Vector3 overlap = glm::min(upper, Vector3(cell + 1) * cellSize) - from;
        float& weight = _voxelWeight[Voxels.IndexOf(cell)];
        // On equal overlap the earlier sample keeps the cell.
        if (overlap.x * overlap.y * overlap.z <= weight) return;
        weight = overlap.x * overlap.y * overlap.z;
        Voxels[cell] = material;
    });
}

void Voxelizer::ExpandOuterPoint(const Vector3i& point) {
    const auto reach = [&](const Vector3i& cell) {
        if (!Voxels.Contains(cell) || Voxels[cell] != VoxelGrid::Empty) return;
        // Marked before it is queued, so no cell is queued twice. The explicit list also spares a
        // recursion as deep as the open space is large.
        Voxels[cell] = VoxelGrid::Outside;
        _floodQueue.push_back(cell);
    };
    reach(point);
    while (!_floodQueue.empty()) {
        const Vector3i cell = _floodQueue.back();
        _floodQueue.pop_back();
        for (const Vector3i& offset : FaceNeighbours) reach(cell + offset);
    }
}

SlicedWork Voxelizer::MarkOutside() {
    SlicedWork work;
    work.Then([] { PLIXLogger::LogDebug(VoxelizationLog, "Marking Exterior"); });
    const Vector3i size = Voxels.Size();
    // Takes the faces in pairs: for normal 0, the rows run over y and the seeds over z, at the
    // first and the last x. One seed can flood most of the open space, so the units differ widely
    // in cost.
    for (int normal = 0; normal < 3; ++normal) {
        const int along = (normal + 1) % 3, across = (normal + 2) % 3;
        work.Then(size[along], [=, this](int row) {
            Vector3i seed;
            seed[along] = row;
            for (; seed[across] < size[across]; ++seed[across]) {
                for (const int face : {0, size[normal] - 1}) {
                    seed[normal] = face;
                    ExpandOuterPoint(seed);
                }
            }
        });
    }
    return work;
}

SlicedWork Voxelizer::MarkInterior() {
    const Vector3i size = Voxels.Size();
    return SlicedWork()
        .Then([] { PLIXLogger::LogDebug(VoxelizationLog, "Marking Interior"); })
        .Then(size.x * size.z, [=, this](int column) {
            // Needs MarkOutside first, or open space below a solid cell would be filled as well.
            // Going down lets a material carry on through a cavity: from the top, -1 5 0 0 7
            // becomes -1 5 5 5 7. The top layer is left out, having nothing above it.
            for (Vector3i cell(column / size.z, size.y - 2, column % size.z); cell.y >= 0; --cell.y) {
                if (Voxels[cell] == VoxelGrid::Empty) Voxels[cell] = Voxels[cell + Vector3i(0, 1, 0)];
            }
        });
}

SlicedWork Voxelizer::SmoothVoxels(int kernelSize) {
    const Vector3i size = Voxels.Size();
    const auto original = std::make_shared<VoxelGrid>();
    // The copy is taken when the job runs, so it holds the results of the stages before it.
    // Counting in the copy keeps cells that are already smoothed from influencing their
    // neighbours.
    return SlicedWork().Then([=, this] { *original = Voxels; }).Then(size.x * size.z, [=, this](int column) {
        for (Vector3i cell(column / size.z, 0, column % size.z); cell.y < size.y; ++cell.y) {
            if (Voxels[cell] <= 0) continue;
            std::map<int, int> histogram;
            // The window is cut at the faces of the grid: with a kernel of 1, cell 5 looks at 4 to
            // 6 and cell 0 at 0 and 1.
            ForEachCell(glm::max(cell - kernelSize, 0), glm::min(cell + kernelSize + 1, size),
                        [&](const Vector3i& near) {
                            if ((*original)[near] > 0) ++histogram[(*original)[near]];
                        });
            // The map is sorted by id and max_element returns the first maximum, which settles
            // ties. The histogram is not empty, as the cell counts itself.
            Voxels[cell] = std::ranges::max_element(histogram, {}, [](const auto& bin) { return bin.second; })->first;
        }
    });
}

}  // namespace PLIX::Building::Brickification
