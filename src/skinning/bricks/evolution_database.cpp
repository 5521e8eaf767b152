/*
 * Reads three graphs of brick shapes from a table, once, and searches them for a shape that fits
 * at a cell of the voxel grid. The public searches first check the cell, then follow edges whose
 * shapes fit, and at last consume the shape's box and return the placed brick. The grid carries
 * the state between calls, in its materials, consumed cells and cover marks, so the order in which
 * cells are visited shapes the result. Shapes point to each other inside `allBricks` and are not
 * changed after loading.
 */
#include "skinning/bricks/evolution_database.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/io/resources.h"
#include "skinning/bricks/brick_bag.h"

namespace PLIX::Building::Brickification {

namespace {

Vector3i CellOf(const nlohmann::json& numbers) {
    return {numbers.at(0).get<int>(), numbers.at(1).get<int>(), numbers.at(2).get<int>()};
}

// The size is taken along the grid's axes as it stands, so a row for a quarter turn must already
// have width and depth swapped. With size 2, 3, 4, no start and turn 0, the corner is (1, 0, 3)
// and the displacement (0.8, 0, 2.4); at turn 180 both are zero.
EvolutionDBrick ReadShape(const nlohmann::json& row) {
    const Vector3i start = row.contains("start") ? CellOf(row["start"]) : Vector3i(), size = CellOf(row.at("size"));
    const int turn = row.at("turn");
    // A design's own origin is a corner knob, which a turn carries to another corner of the box.
    const Vector3i corner(turn == 0 || turn == 90 ? size.x - 1 : 0, 0, turn == 0 || turn == 270 ? size.z - 1 : 0);
    EvolutionDBrick shape{.id = row.at("design"),
                          .start = start,
                          .end = start + size,
                          .rotation = AngleAxis(float(turn), Axis::Up),
                          .displacement = Vector3(start + corner) * BrickCellSize,
                          .special = row.value("special", false)};
    const auto heights = row.value("heights", std::vector<std::string>());
    // Undoes the index that Fills computes. In a box of 2, 3, 4, i = 11 gives x = 1, y = 2, z = 1,
    // and that cell is filled if the second digit of the second text is at least 3. Without
    // heights the box is solid.
    for (int i = 0; i < size.x * size.y * size.z; ++i) {
        const int x = i % size.x, y = i / size.x % size.y, z = i / size.x / size.y;
        shape.voxelPattern.push_back(heights.empty() || y < heights.at(z).at(x) - '0');
    }
    return shape;
}

/// Returns the root, which is the first row.
const EvolutionDBrick* ReadGraph(const nlohmann::json& rows, std::deque<EvolutionDBrick>& shapes) {
    std::map<std::string, EvolutionDBrick*> named;
    // The map keeps pointers to the shapes, which hold because adding at the end of a deque does
    // not move its elements. A vector would break them as it grew.
    for (const auto& row : rows) named[row.at("name")] = &shapes.emplace_back(ReadShape(row));
    // Edges need a second pass, since a row may name one that comes after it. Names are looked up
    // within this graph alone, and an unknown one throws.
    for (const auto& row : rows) {
        for (const std::string& next : row.value("next", std::vector<std::string>())) {
            named.at(row["name"])->possibleEvolutions.push_back(named.at(next));
        }
    }
    return named.at(rows.at(0)["name"]);
}

/// The box lies in the grid, and `accepts` holds for each of its cells: the value, and whether the shape fills it.
template <class Accepts>
bool AllCells(const VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin, Accepts accepts) {
    // `end` lies outside the box, hence the - 1. Two opposite corners are enough for a box, and
    // they must be tested before any cell is read.
    if (!grid.Contains(origin + shape.start) || !grid.Contains(origin + shape.end - 1)) return false;
    bool all = true;
    ForEachCell(shape.start, shape.end,
                [&](const Vector3i& offset) { all = all && accepts(grid[origin + offset], shape.Fills(offset)); });
    return all;
}

// Never tests `start` itself, so the caller must know that it fits. The quick search commits to
// the first fitting edge, which makes the order of names in the table a priority. If one edge ends
// at a box of 8 cells and a later one at 12, the quick search returns the 8 and the thorough one
// the 12; on a tie the earlier stays. The edges must not form a cycle, or the recursion might not
// end.
template <class Fits>
const EvolutionDBrick& Grow(const EvolutionDBrick& start, bool thorough, const Fits& fits) {
    const EvolutionDBrick* best = nullptr;
    for (const EvolutionDBrick* next : start.possibleEvolutions) {
        if (!fits(*next)) continue;
        const EvolutionDBrick& grown = Grow(*next, thorough, fits);
        if (!thorough) return grown;
        if (!best || grown.BoundSize() > best->BoundSize()) best = &grown;
    }
    return best ? *best : start;
}

// Consumes the whole box, including the cells that the shape leaves open, so no later brick can
// start inside it. The material comes as an argument because the origin cell is overwritten here.
VoxelizationBrick Place(VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin, int material,
                        bool mark) {
    shape.InvalidateArea(grid, origin, true, mark);
    return {shape.rotation, shape.GetWorldSpacePosition(origin), material, shape.id, shape.Size()};
}

}  // namespace

// The offset counts from the origin cell and must lie in the box, as nothing checks it. With a
// start of (-1, 0, 0) and size 3, 1, 1, offset (0, 0, 0) reads index 1.
bool EvolutionDBrick::Fills(const Vector3i& offset) const {
    const Vector3i cell = offset - start, size = Size();
    return voxelPattern[cell.x + size.x * (cell.y + size.y * cell.z)];
}

std::vector<Vector3i> EvolutionDBrick::GetArea(bool fast) const {
    std::vector<Vector3i> area;
    ForEachCell({}, Size(), [&](const Vector3i& cell) {
        if (fast || Fills(start + cell)) area.push_back(cell);
    });
    return area;
}

void EvolutionDBrick::InvalidateArea(VoxelGrid& grid, const Vector3i& origin, bool fast, bool markForPlateing) const {
    if (markForPlateing) {
        // Covers just the top layer: with end.y = 3 it runs over y = 2 and marks y = 3. This has
        // to come before the cells are consumed, because the mark is made from the material still
        // in them.
        ForEachCell({start.x, end.y - 1, start.z}, end, [&](const Vector3i& offset) {
            const Vector3i top = origin + offset, above = top + Vector3i(0, 1, 0);
            if (grid.Contains(above) && grid[above] == VoxelGrid::Empty && grid.ValidSpace(top)) {
                grid[above] = CoverMark::For(grid[top]);
            }
        });
    }
    for (const Vector3i& cell : GetArea(fast)) grid[origin + start + cell] = VoxelGrid::Consumed;
}

// Built on the first call; should loading throw, the next call tries again.
const EvolutionDatabase& EvolutionDatabase::Instance() {
    static const EvolutionDatabase database;
    return database;
}

// FindBrick takes the first match, so this order lets a design in the main graph win over the same
// one among slopes or covers.
EvolutionDatabase::EvolutionDatabase() {
    const auto table = nlohmann::json::parse(Resources::LoadText("BrickShapes").value());
    mainNode = ReadGraph(table.at("main"), allBricks);
    slopes = ReadGraph(table.at("slopes"), allBricks);
    plates = ReadGraph(table.at("covers"), allBricks);
}

// For a box of 2, 2, 1 with heights "21", three cells must hold the material, and the fourth, at x
// = 1, y = 1, must be 0 or less.
bool EvolutionDatabase::CanEvolve(const VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin,
                                  int material) {
    return AllCells(grid, shape, origin,
                    [&](int value, bool filled) { return filled ? value == material : value <= 0; });
}

// A cover needs a layer beneath it, so none starts at y = 0. Marks are not compared by material,
// so one piece may span several.
bool EvolutionDatabase::CanEvolvePlate(const VoxelGrid& grid, const EvolutionDBrick& shape, const Vector3i& origin) {
    return origin.y + shape.start.y >= 1 &&
           AllCells(grid, shape, origin, [](int value, bool filled) { return !filled || CoverMark::Is(value); });
}

const EvolutionDBrick& EvolutionDatabase::Evolve(const VoxelGrid& grid, const EvolutionDBrick& start,
                                                 const Vector3i& origin, int material, bool thorough) {
    return Grow(start, thorough,
                [&](const EvolutionDBrick& shape) { return CanEvolve(grid, shape, origin, material); });
}

const EvolutionDBrick& EvolutionDatabase::EvolvePlate(const VoxelGrid& grid, const EvolutionDBrick& start,
                                                      const Vector3i& origin, bool thorough) {
    return Grow(start, thorough, [&](const EvolutionDBrick& shape) { return CanEvolvePlate(grid, shape, origin); });
}

// Goes depth first and, unlike the quick search, backs out of a branch that yields nothing. A
// shape counts if it is special or has no further edges, and is returned only after its fitting
// successors have failed. Null means that no such shape was reached.
const EvolutionDBrick* EvolutionDatabase::EvolveAtypical(const VoxelGrid& grid, const EvolutionDBrick& start,
                                                         const Vector3i& origin, int material) {
    for (const EvolutionDBrick* next : start.possibleEvolutions) {
        if (!CanEvolve(grid, *next, origin, material)) continue;
        if (const EvolutionDBrick* found = EvolveAtypical(grid, *next, origin, material)) return found;
    }
    return start.special || start.possibleEvolutions.empty() ? &start : nullptr;
}

std::optional<VoxelizationBrick> EvolutionDatabase::EvolveFromPosition(VoxelGrid& grid, const Vector3i& origin,
                                                                       bool atypical) const {
    if (!grid.ValidSpace(origin)) return std::nullopt;
    const int material = grid[origin];
    const EvolutionDBrick* shape =
        atypical ? EvolveAtypical(grid, *slopes, origin, material) : &Evolve(grid, *mainNode, origin, material);
    // Only ordinary bricks leave cover marks, so slopes get no cover on top. The material was read
    // above, before Place consumes the cell.
    return shape ? std::optional(Place(grid, *shape, origin, material, !atypical)) : std::nullopt;
}

std::optional<VoxelizationBrick> EvolutionDatabase::EvolvePlateFromPosition(VoxelGrid& grid,
                                                                            const Vector3i& origin) const {
    if (!CanEvolvePlate(grid, *plates, origin)) return std::nullopt;
    // The origin's mark gives the cover its material, and is read before Place overwrites it.
    return Place(grid, EvolvePlate(grid, *plates, origin), origin, CoverMark::MaterialOf(grid[origin]), false);
}

std::optional<VoxelizationBrick> EvolutionDatabase::EvolveFromBag(VoxelGrid& grid, const Vector3i& origin,
                                                                  BrickBag& bag) const {
    if (!grid.ValidSpace(origin)) return std::nullopt;
    const int material = grid[origin];
    for (BagBrick& entry : bag) {
        const EvolutionDBrick* shape = FindBrick(entry.brickId);
        // Taking the brick comes last in the condition, so the stock shrinks only for a shape that
        // fits. An entry at 0 refuses, and the loop goes on to the next one. The entry's own
        // material is not consulted: the brick gets that of the cell.
        if (shape && CanEvolve(grid, *shape, origin, material) && entry.RemoveBricks(1)) {
            return Place(grid, *shape, origin, material, false);
        }
    }
    return std::nullopt;
}

const EvolutionDBrick* EvolutionDatabase::FindBrick(int designID) const {
    const auto found = std::ranges::find(allBricks, designID, &EvolutionDBrick::id);
    return found == allBricks.end() ? nullptr : &*found;
}

// Compares by angle with a small tolerance, since equal turns may differ in the last digits of
// their quaternions.
const EvolutionDBrick* EvolutionDatabase::FindBrickWithRotation(int designID, const Quaternion& rotation) const {
    const auto found = std::ranges::find_if(allBricks, [&](const EvolutionDBrick& shape) {
        return shape.id == designID && Angle(shape.rotation, rotation) < 0.1f;
    });
    return found == allBricks.end() ? nullptr : &*found;
}

// Counts filled cells, not the box: heights "21" in a box of 2, 2, 1 give 3, where BoundSize gives
// 4.
int EvolutionDatabase::BrickVoxelVolume(int designID) const {
    const EvolutionDBrick* shape = FindBrick(designID);
    return shape ? int(std::count(shape->voxelPattern.begin(), shape->voxelPattern.end(), true)) : 0;
}

}  // namespace PLIX::Building::Brickification
