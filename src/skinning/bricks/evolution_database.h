#pragma once

#include <deque>
#include <optional>

#include "skinning/bricks/brick_list.h"

namespace PLIX::Building::Brickification {

class BrickBag;

/// One cell of the fitter's grid: a knob pitch wide and deep, and a plate high.
inline constexpr Vector3 BrickCellSize{0.8f, 0.32f, 0.8f};

/// An empty cell above a brick is marked with that brick's material, for a smooth cover piece.
namespace CoverMark {
constexpr int For(int material) { return material - VoxelGrid::Consumed; }
constexpr bool Is(int value) { return value < VoxelGrid::Outside; }
constexpr int MaterialOf(int mark) { return mark + VoxelGrid::Consumed; }
}  // namespace CoverMark

/// A design in one orientation.
struct EvolutionDBrick {
    int id = 0;
    Vector3i start, end;  ///< Its box, from the origin cell; `end` is outside it.
    Quaternion rotation;
    Vector3 displacement;
    std::vector<bool> voxelPattern;  ///< Which cells of the box it fills; x varies fastest, then y.
    bool special = false;            ///< A slope.
    std::vector<const EvolutionDBrick*> possibleEvolutions;

    Vector3i Size() const { return end - start; }
    int BoundSize() const { return int(voxelPattern.size()); }
    bool Fills(const Vector3i& offset) const;
    /// Relative to the box: all its cells when `fast`, else the filled ones.
    std::vector<Vector3i> GetArea(bool fast) const;
    Vector3 GetWorldSpacePosition(const Vector3i& cell) const { return Vector3(cell) * BrickCellSize + displacement; }

    /// Consumes GetArea at the origin, after marking the empty cells on top of it if asked to.
    void InvalidateArea(VoxelGrid& grid, const Vector3i& origin, bool fast, bool markForPlateing) const;
};

/// The shapes that the fitter knows, in three graphs that lead from small to large. A fit starts with a graph's single
/// cell and follows the first edge that still fits, for as long as one does.
///
/// The table is the resource "BrickShapes". A row has a name, a design, a turn about y and a size. It may have a start,
/// the height of each column (a text for each z, a digit for each x), and the names of the shapes it grows into.
class EvolutionDatabase {
public:
    std::deque<EvolutionDBrick> allBricks;
    const EvolutionDBrick* mainNode;
    const EvolutionDBrick* slopes;
    const EvolutionDBrick* plates;  ///< The cover pieces.

    static const EvolutionDatabase& Instance();
    EvolutionDatabase(const EvolutionDatabase&) = delete;

    // Each places one brick and consumes its cells, or changes nothing.
    /// An atypical search places slopes only. Any other always succeeds at a solid cell, and marks for covers.
    std::optional<VoxelizationBrick> EvolveFromPosition(VoxelGrid& grid, const Vector3i& origin, bool atypical) const;
    std::optional<VoxelizationBrick> EvolvePlateFromPosition(VoxelGrid& grid, const Vector3i& origin) const;
    /// The largest design in the bag that fits in its first orientation.
    std::optional<VoxelizationBrick> EvolveFromBag(VoxelGrid& grid, const Vector3i& origin, BrickBag& bag) const;

    /// Its filled cells hold the material, and the rest of its box holds nothing.
    static bool CanEvolve(const VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin, int material);
    static bool CanEvolvePlate(const VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin);

    /// A thorough search tries every edge, and keeps the largest result.
    static const EvolutionDBrick& Evolve(const VoxelGrid& grid, const EvolutionDBrick& start, const Vector3i& origin,
                                         int material, bool thorough = false);
    static const EvolutionDBrick& EvolvePlate(const VoxelGrid& grid, const EvolutionDBrick& start,
                                              const Vector3i& origin, bool thorough = false);
    static const EvolutionDBrick* EvolveAtypical(const VoxelGrid& grid, const EvolutionDBrick& start,
                                                 const Vector3i& origin, int material);

    const EvolutionDBrick* FindBrick(int designID) const;
    const EvolutionDBrick* FindBrickWithRotation(int designID, const Quaternion& rotation) const;
    /// 0 for an unknown design.
    int BrickVoxelVolume(int designID) const;

private:
    EvolutionDatabase();
};

}  // namespace PLIX::Building::Brickification
