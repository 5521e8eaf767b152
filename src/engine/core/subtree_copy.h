#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace Kiro::Detail {

/// While one exists, a copied Ref to one of the originals points at its counterpart. Handles are reserved before any
/// counterpart is constructed, so references work in both directions.
class SubtreeCopy {
public:
    SubtreeCopy();
    SubtreeCopy(const SubtreeCopy&) = delete;
    ~SubtreeCopy();

    void Reserve(const Tracked& original);
    /// The next Tracked to be constructed becomes the counterpart of `original`.
    void Expect(const Tracked& original);

private:
    friend Handle CounterpartOf(Handle original);

    std::unordered_map<std::uint64_t, Handle> _counterparts;
};

}  // namespace Kiro::Detail
