#pragma once

#include <vector>

namespace PLIX::Building::Brickification {

struct BagBrick {
    int brickId = 0;
    int materialId = 0;
    unsigned quantity = 0;
    int volume = 0;  ///< In cells.

    /// False, and nothing changes, when there are fewer.
    bool RemoveBricks(unsigned amount);
};

/// The bricks that there are to build with, the largest first. Asking for material 0 finds any material.
class BrickBag {
public:
    BagBrick* FindBrick(int brickId, int materialId);
    bool HasBrick(int brickId, int materialId) { return FindBrick(brickId, materialId); }
    unsigned Quantity(int brickId, int materialId);
    int Size() const { return int(_entries.size()); }

    void AddBricks(int brickId, int materialId, unsigned quantity);
    void RemoveBricks(int brickId, int materialId, unsigned quantity);

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    std::vector<BagBrick> _entries;
};

}  // namespace PLIX::Building::Brickification
