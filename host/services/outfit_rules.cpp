/*
 * Checks an outfit from outside against the item list and builds a new record from the parts it
 * knows. The constructor fills the table of items, then marks those that are unlocked or worn by a
 * preset as available. Accept checks the outfit's own fields and lets AcceptItem walk the tree of
 * items, with one shared count per slot. The table does not change after construction, so several
 * threads can call Accept at once.
 */
#include "host/services/outfit_rules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host/services/http_server.h"

namespace StandIn {

namespace {

constexpr std::size_t LongestText = 256;
/// Bounds the depth of the tree as well, since there are only a few slots.
constexpr int MostItemsInOneSlot = 8;

void Require(bool condition, const std::string& complaint) {
    if (!condition) throw HttpError(400, complaint);
}

bool IsSmallNumber(const std::string& text) {
    // Nine digits at most, so the largest is 999999999, which fits an int and lets std::stoi
    // succeed.
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == text.npos;
}

/// The builder writes it as a number or as digits, depending on the form.
int SubslotOf(const Json& worn) {
    const auto subslot = worn.find("SubslotId");
    if (subslot == worn.end()) return 0;
    // A number is turned back into text so that both forms meet the same check: -1 and 1.5 fail on
    // their sign and point.
    const std::string text = subslot->is_number() ? subslot->dump() : RequireText(worn, "SubslotId");
    Require(IsSmallNumber(text), "SubslotId must be a whole number");
    return std::stoi(text);
}

}  // namespace

std::string RequireText(const Json& object, const char* key) {
    const auto value = object.find(key);
    // Searching a value that is not an object finds nothing, so null or a list in the object's
    // place is refused like a missing key. The length is in bytes.
    Require(value != object.end() && value->is_string() && value->get_ref<const std::string&>().size() <= LongestText,
            std::string(key) + " must be a short text");
    return *value;
}

OutfitRules::OutfitRules(const Json& items, const Json& presets, const Json& unlocked) {
    for (const Json& entry : items.at("Items")) {
        const Json& item = entry.at("AvatarItem");
        const Json& meta = item.at("Meta");
        _items[Lowered(item.at("itemID"))] = {.slot = meta.value("ItemType", ""),
                                              .figure = Lowered(meta.value("FigureType", "")),
                                              .available = Lowered(meta.value("Public", "")) == "true"};
    }
    // Has to follow the loop above, because MakeAvailable passes over ids that are not in the
    // table yet.
    for (const Json& entry : unlocked) MakeAvailable(entry);
    for (const Json& preset : presets.at("Outfits")) MakeAvailable(preset.at("OutfitDraft").at("Item"));
}

void OutfitRules::MakeAvailable(const Json& worn) {
    if (const auto item = _items.find(Lowered(worn.at("ItemId"))); item != _items.end()) item->second.available = true;
    // Goes on to what the item carries even if the item itself is unknown, so a preset's torso
    // also brings in its head and legs.
    for (const Json& child : worn.value("Item", Json::array())) MakeAvailable(child);
}

Json OutfitRules::Accept(const Json& outfit) const {
    const std::string figure = Lowered(RequireText(outfit, "Type"));
    const std::string skin = RequireText(outfit, "SkinMaterial");
    Require(figure == "brickling" || figure == "puppet", "Type must be Brickling or Puppet");
    Require(IsSmallNumber(skin), "SkinMaterial must be a colour id");
    Require(outfit.contains("Item"), "The outfit has no items");

    std::map<std::string, int> slots;
    // The check for "Item" above must stay ahead of this, since reading a missing key of a const
    // object is undefined.
    Json root = AcceptItem(outfit["Item"], figure, slots);
    // The counts cover the whole tree. With the root as the one torso, a second torso further down
    // makes the count 2 and is refused, while a slot nobody used counts 0.
    Require(Lowered(root["Slot"]) == "torso" && slots["torso"] == 1 && slots["head"] == 1 && slots["legs"] == 1,
            "An outfit is one torso that carries one head and one pair of legs");
    return {{"Name", RequireText(outfit, "Name")},
            {"Type", figure == "puppet" ? "Puppet" : "Brickling"},
            {"SkinMaterial", skin},
            {"Item", std::move(root)}};
}

Json OutfitRules::AcceptItem(const Json& worn, const std::string& figure, std::map<std::string, int>& slots) const {
    const std::string id = Lowered(RequireText(worn, "ItemId"));
    const std::string slot = Lowered(RequireText(worn, "Slot"));
    const auto found = _items.find(id);
    Require(found != _items.end() && found->second.available, "The user has no item " + id);
    const Item& item = found->second;
    // The slot must be the catalogue's own for this item, so a caller cannot invent slot names to
    // get more counters.
    Require(Lowered(item.slot) == slot && (item.figure == figure || item.figure == "universal"),
            "The item " + id + " does not belong there");
    // Counted before the children are visited, so the ninth item in a slot ends the walk, however
    // deep it lies.
    Require(++slots[slot] <= MostItemsInOneSlot, "The outfit has too many items");

    Json children = Json::array();
    if (const auto carried = worn.find("Item"); carried != worn.end()) {
        Require(carried->is_array(), "What an item carries must be a list");
        for (const Json& child : *carried) children.push_back(AcceptItem(child, figure, slots));
    }
    // Built from the catalogue's spelling of the slot, the lower-case id and a numeric subslot.
    // Two requests that differ only in letter case or extra keys thus give the same item record.
    return {{"Slot", item.slot}, {"ItemId", id}, {"SubslotId", SubslotOf(worn)}, {"Item", std::move(children)}};
}

}  // namespace StandIn
