/*
 * Keeps a table from number to object for each kind, filled by Add and searched by Get. Both throw
 * FormatException on a number that breaks the rules, so a caller gets either a usable pointer or,
 * for -1, null.
 */
#include "qorlib/internal/load_map.h"

#include <fmt/core.h>

#include "qorlib/internal/generic_parser.h"

namespace PLIX::QORLib::Internal {
namespace {

template <class Table>
const auto& Add(Table& table, int refId) {
    if (refId == GenericParser::NoReference) throw FormatException(fmt::format("Invalid refId: {0}", refId));
    // The entry starts with a null pointer and is filled below; a duplicate throws before the
    // first object is touched.
    const auto [entry, isNew] = table.try_emplace(refId);
    if (!isNew) throw FormatException(fmt::format("The refID {0} is used twice", refId));
    return entry->second = std::make_shared<typename Table::mapped_type::element_type>();
}

template <class Table>
Table::mapped_type Get(const Table& table, int refId) {
    if (refId == GenericParser::NoReference) return nullptr;
    if (const auto entry = table.find(refId); entry != table.end()) return entry->second;
    throw FormatException(fmt::format("The refID {0} names nothing", refId));
}

}  // namespace

// The hash table has no useful order, so bricks are also listed as they arrive.
std::shared_ptr<Brick> LoadMap::AddBrick(int refId) { return _bricksInOrder.emplace_back(Add(_bricks, refId)); }
std::shared_ptr<Part> LoadMap::AddPart(int refId) { return Add(_parts, refId); }
std::shared_ptr<Bone> LoadMap::AddBone(int refId) { return Add(_bones, refId); }

std::shared_ptr<Brick> LoadMap::GetBrick(int refId) const { return Get(_bricks, refId); }
std::shared_ptr<Part> LoadMap::GetPart(int refId) const { return Get(_parts, refId); }

}  // namespace PLIX::QORLib::Internal
