#pragma once

#include <fmt/core.h>

#include <limits>
#include <vector>

#include "engine/math/vector.h"
#include "frame/namespaces.h"

namespace PLIX::Building::Brickification {

/// Converting from a float vector truncates towards zero.
using Vector3i = glm::ivec3;
using Vector2i = glm::ivec2;

inline std::string ToString(const Vector3i& v) { return fmt::format("({0},{1},{2})", v.x, v.y, v.z); }
inline std::string ToString(const Vector2i& v) { return fmt::format("({0},{1})", v.x, v.y); }

inline constexpr Vector3i FaceNeighbours[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

/// A dense box of cells with y up. A solid cell holds its material id.
class VoxelGrid {
public:
    static constexpr int Empty = 0;
    static constexpr int Outside = -1;                                ///< Empty, and open to the faces of the grid.
    static constexpr int Consumed = std::numeric_limits<int>::max();  ///< Taken by a fitted brick.

    static constexpr bool IsSolid(int value) { return value > 0 && value != Consumed; }

    VoxelGrid() = default;
    explicit VoxelGrid(const Vector3i& size) : _size(size), _cells(std::size_t(size.x) * size.y * size.z) {}

    const Vector3i& Size() const { return _size; }
    std::size_t CellCount() const { return _cells.size(); }
    bool Contains(const Vector3i& cell) const {
        return unsigned(cell.x) < unsigned(_size.x) && unsigned(cell.y) < unsigned(_size.y) &&
               unsigned(cell.z) < unsigned(_size.z);
    }
    /// Inside the grid, and solid.
    bool ValidSpace(const Vector3i& cell) const { return Contains(cell) && IsSolid((*this)[cell]); }

    /// z varies fastest.
    std::size_t IndexOf(const Vector3i& cell) const {
        return (std::size_t(cell.x) * _size.y + cell.y) * _size.z + cell.z;
    }
    int& operator[](const Vector3i& cell) { return _cells[IndexOf(cell)]; }
    int operator[](const Vector3i& cell) const { return _cells[IndexOf(cell)]; }

    bool operator==(const VoxelGrid&) const = default;

private:
    Vector3i _size;
    std::vector<int> _cells;
};

/// From `first` up to, not including, `end`: x outermost, z innermost.
template <class Visit>
void ForEachCell(const Vector3i& first, const Vector3i& end, Visit visit) {
    for (int x = first.x; x < end.x; ++x) {
        for (int y = first.y; y < end.y; ++y) {
            for (int z = first.z; z < end.z; ++z) visit(Vector3i(x, y, z));
        }
    }
}

}  // namespace PLIX::Building::Brickification
