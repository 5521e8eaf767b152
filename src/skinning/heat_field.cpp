/*
 * Computes a table with one row for each solid voxel and one column for each source. Each source
 * first walks through the solid on its own and writes High heat into its column. Only when all
 * have finished does the low heat spread, because it starts from the High voxels of all sources
 * together. The warmth array steers both phases: it tells which cells are solid, which still wait
 * for heat and which may pass it on.
 */
#include "skinning/heat_field.h"

#include <algorithm>
#include <utility>

namespace PLIX::Building::Brickification {

namespace {

/// The faces, the four edges in the x-y plane, and the corners.
constexpr Vector3i DiffusionSet[] = {{1, 0, 0},    {-1, 0, 0},  {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},
                                     {1, 1, 0},    {-1, 1, 0},  {-1, -1, 0}, {1, -1, 0}, {1, 1, -1},  {-1, 1, -1},
                                     {-1, -1, -1}, {1, -1, -1}, {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};

/// All neighbours. Low heat depends on this order, because it decides the order within each ring.
constexpr Vector3i ShellSet[] = {
    {1, 0, 0},   {0, 1, 0},    {0, 0, 1},   {-1, 0, 0}, {0, -1, 0}, {0, 0, -1},  {1, 1, 0},   {1, 0, 1},  {0, 1, 1},
    {-1, -1, 0}, {-1, 0, -1},  {0, -1, -1}, {1, -1, 0}, {1, 0, -1}, {-1, 1, 0},  {-1, 0, 1},  {0, 1, -1}, {0, -1, 1},
    {1, 1, 1},   {-1, -1, -1}, {-1, 1, 1},  {1, -1, 1}, {1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};

/// Halving stops here, so that a voxel far from any source still has something to normalise.
constexpr float FaintestHeat = 1e-30f;

}  // namespace

// The members are initialised in the order of their declaration, and the array sizes depend on
// _size, so _size has to stay declared before them.
HeatField::HeatField(const VoxelGrid& grid, std::span<const Source> sources)
    : _size(grid.Size()),
      _sourceCount(sources.size()),
      _warmth(std::size_t(_size.x + 2) * (_size.y + 2) * (_size.z + 2)),
      _row(_warmth.size()) {
    int solids = 0;
    ForEachCell({}, _size, [&](const Vector3i& cell) {
        if (!VoxelGrid::IsSolid(grid[cell])) return;
        _warmth[IndexOf(cell)] = Warmth::Cold;
        // Rows are numbered in the order of the visit. Cells that are not solid keep row 0, which
        // belongs to another voxel, so check the warmth before using a row.
        _row[IndexOf(cell)] = solids++;
    });
    _heat.resize(std::size_t(solids) * _sourceCount);
    for (std::size_t slot = 0; slot < sources.size(); ++slot) Dissipate(sources[slot], slot);
    SpreadLowHeat();
}

HeatField::Warmth HeatField::WarmthOf(const Vector3i& cell) const {
    const bool inside = glm::all(glm::greaterThanEqual(cell, Vector3i())) && glm::all(glm::lessThan(cell, _size));
    return inside ? _warmth[IndexOf(cell)] : Warmth::NotSolid;
}

std::span<const float> HeatField::HeatAt(const Vector3i& cell) const {
    // Relies on the order of the enum: NotSolid and Cold come before Low.
    if (WarmthOf(cell) < Warmth::Low) return {};
    return {&_heat[std::size_t(_row[IndexOf(cell)]) * _sourceCount], _sourceCount};
}

void HeatField::Dissipate(const Source& source, std::size_t slot) {
    int steps[std::size(DiffusionSet)];
    std::ranges::transform(DiffusionSet, steps, [this](const Vector3i& step) { return Offset(step); });

    // Every step costs the same, so a breadth-first walk reaches each voxel first by its warmest way.
    std::vector<Warmth> unreached = _warmth;
    Cells ring, nextRing;
    const auto reach = [&](int cell) {
        // The exchange marks the cell as taken while testing it, so repeated seeds and cells with
        // several warm neighbours enter a ring once.
        if (std::exchange(unreached[cell], Warmth::NotSolid) != Warmth::NotSolid) nextRing.push_back(cell);
    };
    for (const Vector3i& seed : source.seeds) {
        if (WarmthOf(seed) != Warmth::NotSolid) reach(IndexOf(seed));
    }
    // The seeds already pay one loss. With 255 and 5 they get 250, the next ring 245, and the
    // fiftieth and last ring gets 5.
    for (float heat = source.maxHeat - source.loss; heat > 0 && !nextRing.empty(); heat -= source.loss) {
        ring.swap(nextRing);
        nextRing.clear();
        for (const int cell : ring) {
            _warmth[cell] = Warmth::High;
            HeatOf(cell)[slot] = heat;
            for (const int step : steps) {
                if (unreached[cell + step] != Warmth::NotSolid) reach(cell + step);
            }
        }
    }
}

HeatField::Cells HeatField::MarkOuterShell(const Cells& neighbours) const {
    Cells shell;
    for (int cell = 0; cell < std::ssize(_warmth); ++cell) {
        const auto isHigh = [&](int step) { return _warmth[cell + step] == Warmth::High; };
        // Testing for Cold first also protects the lookups: border cells are never Cold, so no
        // neighbour is read outside the array.
        if (_warmth[cell] == Warmth::Cold && std::ranges::any_of(neighbours, isHigh)) shell.push_back(cell);
    }
    return shell;
}

void HeatField::TransferHeat(int receiver, Warmth senders, const Cells& neighbours) {
    float* received = HeatOf(receiver);
    for (const int step : neighbours) {
        if (_warmth[receiver + step] != senders) continue;
        const float* sent = HeatOf(receiver + step);
        for (std::size_t slot = 0; slot < _sourceCount; ++slot) {
            // The strongest sender counts, not the sum: neighbours with 200 and 120 give 100.
            // Without the test for heat above 0, the lower limit would hand a trace to sources
            // that never came this way.
            if (sent[slot] > 0) received[slot] = std::max({received[slot], sent[slot] / 2, FaintestHeat});
        }
    }
    // Takes effect at once. From the second ring on, where the senders are Low, a voxel can
    // therefore also receive from members of its own ring that were handled before it.
    _warmth[receiver] = Warmth::Low;
}

void HeatField::SpreadLowHeat() {
    Cells neighbours(std::size(ShellSet));
    std::ranges::transform(ShellSet, neighbours.begin(), [this](const Vector3i& step) { return Offset(step); });

    std::vector<bool> queued(_warmth.size());
    Cells ring = MarkOuterShell(neighbours);
    for (Warmth senders = Warmth::High; !ring.empty(); senders = Warmth::Low) {
        for (const int cell : ring) TransferHeat(cell, senders, neighbours);
        Cells nextRing;
        // Needs the whole ring to be Low already. Otherwise its members would still look Cold to
        // each other and would be queued again. Solid parts with no connection to a High voxel are
        // never queued and stay Cold.
        for (const int cell : ring) {
            for (const int step : neighbours) {
                if (_warmth[cell + step] != Warmth::Cold || queued[cell + step]) continue;
                queued[cell + step] = true;
                nextRing.push_back(cell + step);
            }
        }
        ring = std::move(nextRing);
    }
}

}  // namespace PLIX::Building::Brickification
