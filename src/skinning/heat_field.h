#pragma once

#include <span>

#include "skinning/voxels/voxel_grid.h"

namespace PLIX::Building::Brickification {

/// How warm each solid voxel is from each of several sources.
///
/// High heat flows from a source's seed voxels and loses a fixed amount with each step. The solid voxels that no high
/// heat reaches get low heat: half of their neighbours', ring after ring.
class HeatField {
public:
    struct Source {
        std::vector<Vector3i> seeds;  ///< Those outside the solid are ignored.
        float maxHeat = 255;
        float loss = 5;
    };
    enum class Warmth : std::uint8_t { NotSolid, Cold, Low, High };

    HeatField() = default;
    HeatField(const VoxelGrid& grid, std::span<const Source> sources);

    Warmth WarmthOf(const Vector3i& cell) const;
    /// One value for each source, 0 where it does not reach. Empty unless the voxel has heat.
    std::span<const float> HeatAt(const Vector3i& cell) const;

private:
    using Cells = std::vector<int>;

    int IndexOf(const Vector3i& cell) const { return Offset(cell + 1); }
    int Offset(const Vector3i& step) const { return (step.x * (_size.y + 2) + step.y) * (_size.z + 2) + step.z; }
    float* HeatOf(int cell) { return &_heat[std::size_t(_row[cell]) * _sourceCount]; }

    void Dissipate(const Source& source, std::size_t slot);
    Cells MarkOuterShell(const Cells& neighbours) const;
    void SpreadLowHeat();
    void TransferHeat(int receiver, Warmth senders, const Cells& neighbours);

    // The cells have a border of one all round, so that no step needs a range check. Only solid ones have a heat row.
    Vector3i _size;
    std::size_t _sourceCount = 0;
    std::vector<Warmth> _warmth;
    std::vector<int> _row;
    std::vector<float> _heat;
};

}  // namespace PLIX::Building::Brickification
