/*
 * Gives tracked objects handles into one table of slots, where a generation number tells a slot's
 * present owner from earlier ones. While a SubtreeCopy exists, slots are reserved for the copies
 * in advance, so references between originals can be mapped to copies not yet built. The state is
 * shared and has no lock.
 */
#include "engine/core/ref.h"

#include <utility>

#include "engine/core/subtree_copy.h"

namespace Kiro {

namespace {

Detail::Slot nothing{};
Detail::SubtreeCopy* currentCopy = nullptr;
Handle expectedHandle;

struct SlotTable {
    std::vector<Detail::Slot> slots{nothing};
    std::vector<std::uint32_t> free;
};

// Never destroyed: process-wide stores still test their references while the process exits.
SlotTable& Table() {
    static auto* table = new SlotTable;
    return *table;
}

Handle AcquireSlot() {
    SlotTable& table = Table();
    if (table.free.empty()) {
        table.free.push_back(std::uint32_t(table.slots.size()));
        table.slots.push_back({nullptr, 1});
        // Growing the table may move it, so the shared pointer must be renewed.
        Detail::slots = table.slots.data();
    }
    const std::uint32_t slot = table.free.back();
    table.free.pop_back();
    return {slot, table.slots[slot].generation};
}

void ReleaseSlot(Handle handle) {
    Detail::Slot& slot = Detail::slots[handle.slot];
    // A stale handle must not free a slot that has a new owner. This also makes the destructor
    // harmless after Expire.
    if (slot.generation != handle.generation) return;
    slot.target = nullptr;
    // A slot whose generations are used up is retired, so that no old handle can ever match it again.
    if (++slot.generation != 0) Table().free.push_back(handle.slot);
}

}  // namespace

// The expected handle is taken once and cleared, so the next object gets a slot of its own.
Tracked::Tracked() : _handle(expectedHandle.generation ? std::exchange(expectedHandle, {}) : AcquireSlot()) {
    Detail::slots[_handle.slot].target = this;
}

Tracked::Tracked(const Tracked&) : Tracked() {}

Tracked::~Tracked() { ReleaseSlot(_handle); }

bool Tracked::IsAlive() const { return Detail::Resolve(_handle) != nullptr; }

void Tracked::Expire() { ReleaseSlot(_handle); }

namespace Detail {

Slot* slots = &nothing;
bool copyingSubtree = false;

Handle CounterpartOf(Handle original) {
    // Needs a copy in progress. Objects outside the copied subtree keep their original handle.
    const auto found = currentCopy->_counterparts.find(original.Bits());
    return found == currentCopy->_counterparts.end() ? original : found->second;
}

SubtreeCopy::SubtreeCopy() {
    if (currentCopy) throw std::logic_error("A component's copy constructor cannot copy scene objects");
    currentCopy = this;
    copyingSubtree = true;
}

SubtreeCopy::~SubtreeCopy() {
    for (const auto& [original, counterpart] : _counterparts) {
        // Frees slots whose copy was never built, as when copying stops halfway.
        if (!Resolve(counterpart)) ReleaseSlot(counterpart);
    }
    currentCopy = nullptr;
    copyingSubtree = false;
    expectedHandle = {};
}

void SubtreeCopy::Reserve(const Tracked& original) { _counterparts[original.GetHandle().Bits()] = AcquireSlot(); }

// Throws std::out_of_range unless Reserve came first for this original.
void SubtreeCopy::Expect(const Tracked& original) { expectedHandle = _counterparts.at(original.GetHandle().Bits()); }

}  // namespace Detail

}  // namespace Kiro
