/*
 * Keeps a stock of bricks sorted by falling volume, so that a loop over the bag meets the largest
 * designs first. Changes and counts go through one linear lookup by design and material.
 */
#include "skinning/bricks/brick_bag.h"

#include <algorithm>

#include "skinning/bricks/evolution_database.h"

namespace PLIX::Building::Brickification {

bool BagBrick::RemoveBricks(unsigned amount) {
    if (quantity < amount) return false;
    quantity -= amount;
    return true;
}

BagBrick* BrickBag::FindBrick(int brickId, int materialId) {
    const auto found = std::ranges::find_if(_entries, [&](const BagBrick& entry) {
        return entry.brickId == brickId && (materialId == 0 || entry.materialId == materialId);
    });
    return found == _entries.end() ? nullptr : &*found;
}

unsigned BrickBag::Quantity(int brickId, int materialId) {
    const BagBrick* entry = FindBrick(brickId, materialId);
    return entry ? entry->quantity : 0;
}

void BrickBag::AddBricks(int brickId, int materialId, unsigned quantity) {
    if (BagBrick* entry = FindBrick(brickId, materialId)) {
        entry->quantity += quantity;
        return;
    }
    const int volume = EvolutionDatabase::Instance().BrickVoxelVolume(brickId);
    // The new entry lands behind those of equal volume: with 12, 8 and 4 in the list, another 8
    // goes just before the 4. Inserting can move the entries, so a pointer from FindBrick must not
    // be kept across it.
    _entries.insert(std::ranges::upper_bound(_entries, volume, std::greater(), &BagBrick::volume),
                    {brickId, materialId, quantity, volume});
}

void BrickBag::RemoveBricks(int brickId, int materialId, unsigned quantity) {
    // Asking for more than there are removes none, and an entry that reaches 0 stays in the list.
    if (BagBrick* entry = FindBrick(brickId, materialId)) entry->RemoveBricks(quantity);
}

}  // namespace PLIX::Building::Brickification
