#pragma once

#include <memory_resource>
#include <unordered_map>

#include "qorlib/model.h"

namespace PLIX::QORLib::Internal {

/// Resolves the numeric references of one document. Bricks, parts and bones are numbered independently.
class LoadMap {
public:
    /// A new empty object under a number that must be unused and not -1.
    std::shared_ptr<Brick> AddBrick(int refId);
    std::shared_ptr<Part> AddPart(int refId);
    std::shared_ptr<Bone> AddBone(int refId);

    /// Null for -1; any other number must have been added.
    std::shared_ptr<Brick> GetBrick(int refId) const;
    std::shared_ptr<Part> GetPart(int refId) const;
    /// In the order in which they were added.
    const BrickList& GetBricks() const { return _bricksInOrder; }

    std::vector<BrickGroupSystem> brickGroupSystems;

private:
    template <class T>
    using Table = std::pmr::unordered_map<int, std::shared_ptr<T>>;

    std::pmr::monotonic_buffer_resource _arena;  ///< The tables only grow, and go all at once.
    Table<Brick> _bricks{&_arena};
    Table<Part> _parts{&_arena};
    Table<Bone> _bones{&_arena};
    BrickList _bricksInOrder;
};

}  // namespace PLIX::QORLib::Internal
