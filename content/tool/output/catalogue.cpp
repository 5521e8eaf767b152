/*
 * Builds the lists and manifests of the service, and reads an outfit back from JSON. Positions
 * stay in modelling space until they are written, and are mirrored at that point. ItemList,
 * PresetList and UnlockedList need the same `count`, or the last two could name items that the
 * first leaves out. Connectome and Placements have to agree on the part that represents a role,
 * which is the first one that PartsOf returns.
 */
#include "content/tool/output/catalogue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/tool/output/bundles.h"
#include "content/tool/work.h"

namespace Content {

namespace {

using Json = nlohmann::ordered_json;

/// The app scales every transform effect by this.
constexpr float EffectTolerance = 0.85f;

// Rounds to four decimals. Adding zero turns a negative zero into a plain one, so -0.00001 is
// written as 0.
std::string Text(const Vector3& v) {
    const Vector3 rounded = glm::round(v * 1e4f) / 1e4f + 0.0f;
    return fmt::format("{},{},{}", rounded.x, rounded.y, rounded.z);
}

std::string ThumbnailAddress(std::string_view root, const std::string& guid) {
    return fmt::format("{}/thumbnails/{}.png", root, guid);
}

/// From the origin of the part that has the field, in the space that this part is modelled in.
Vector3 FromHost(const Vector3& point, const Role& host, const Field& field) {
    // A local role's parts were never moved to a socket, so there is nothing to subtract.
    if (host.local) return point;
    // In a pair, field 0 belongs to the mirrored twin. With the socket at x = 0.4, a point at x =
    // -0.5 in field 0 is measured from -0.4 and gives -0.1.
    return point - (host.pair && field.id == 0 ? Mirrored(host.socket) : host.socket);
}

// Does the mirroring, so callers must pass values that aren't mirrored yet. The id is written as a
// string here, but as a number in Connectome.
Json Placement(int field, const Vector3& position, const Vector3& rotation = {}) {
    return {{"ID", std::to_string(field)},
            {"position", Text(Mirrored(position))},
            {"rotation", Text(MirroredEuler(rotation))}};
}

/// Where the item sits on each part that can carry it. One part stands for all its aliases.
Json Placements(const Item& item, const Library& library) {
    Json hosts = Json::array();
    const Part& first = *item.First().part;
    for (const auto& [name, figure] : library.figures) {
        if (item.figure != name && item.figure != Universal) continue;
        // A torso has no host. It gets a single field under the name "default", measured from the
        // origin of the figure's item tree.
        if (item.type == ItemType::Torso) {
            hosts.push_back({{"partID", "default"},
                             {"SubField", Json::array({Placement(0, first.origin - figure.itemTreeOrigin)})}});
            continue;
        }
        const Role* host = figure.HostOf(item.type);
        const auto hostParts = host ? library.PartsOf(*host) : std::vector<const Part*>();
        // A figure without a role for this type, or without parts for that role, can't carry the
        // item and gets no entry.
        if (hostParts.empty()) continue;
        Json fields = Json::array();
        for (const auto& field : host->fields) {
            if (!item.Fits(field)) continue;
            // A hand accessory goes wherever the field is, while other items keep the place they
            // were modelled in. A head uses the socket of its role, which it must therefore have,
            // because MakeParts leaves the origin of a local role's part unset.
            const Vector3 origin = item.type == ItemType::HandAccessory ? field.position
                                   : item.type == ItemType::Head        ? first.role->socket
                                                                        : first.origin;
            fields.push_back(Placement(field.id, FromHost(origin, *host, field), field.rotation));
        }
        // The ids of the remaining parts are listed as aliases of this one by Connectome.
        hosts.push_back({{"partID", std::to_string(hostParts.front()->design)}, {"SubField", fields}});
    }
    return hosts;
}

Json ItemRecord(const Item& item, const Library& library, std::string_view root) {
    const Json meta{{"Name", item.name},
                    {"ItemType", NameOf(item.type)},
                    {"Theme", item.theme},
                    {"FigureType", item.figure},
                    {"MinZadaviVIZVersion", "1.0"},
                    {"Public", item.access == Item::Access::Public ? "true" : "false"}};
    Json effects = Json::array();
    // An item at the waist lifts the torso, and any other item with a lift raises the head.
    if (item.lift != 0) {
        effects.push_back({{"FieldType", NameOf(item.type == ItemType::Waist ? ItemType::Torso : ItemType::Head)},
                           {"AffectsFieldParent", "false"},
                           {"Translate", Text({0, item.lift / EffectTolerance, 0})},
                           {"Rotate", Text({})}});
    }
    Json record;
    record["AvatarItem"] = {{"itemID", item.guid},
                            {"Meta", meta},
                            {"Bldx", {{"bldx", Bldx(item)}}},
                            {"Misc", {{"TransformEffects", effects}}},
                            {"ItemConnectome", Placements(item, library)}};
    record["Images"]["item"] = ThumbnailAddress(root, item.guid);
    return record;
}

// Builds the tree of worn items by recursion: the children of an item are those whose host role
// has its type. The host types must not form a circle, or this would never end.
Json OutfitNode(const Outfit& outfit, const Worn& worn) {
    Json children = Json::array();
    for (const auto& other : outfit.items) {
        const Role* host = outfit.figure->HostOf(other.item->type);
        // An item worn in two fields has two nodes. Only the one in field 0 gets the children, so
        // they appear once.
        if (host && host->itemType == worn.item->type && worn.field == 0) children.push_back(OutfitNode(outfit, other));
    }
    return {
        {"Slot", NameOf(worn.item->type)}, {"ItemId", worn.item->guid}, {"SubslotId", worn.field}, {"Item", children}};
}

// Tells whether the item is among the first `count`, which are the ones ItemList keeps when it
// cuts the catalogue.
bool IsListed(const Item& item, const Library& library, std::size_t count) {
    return std::size_t(std::ranges::find(library.items, item.guid, &Item::guid) - library.items.begin()) < count;
}

std::string Document(const Json& json) { return json.dump(1) + '\n'; }

}  // namespace

std::string ItemList(const Library& library, std::size_t count, std::string_view root) {
    std::vector<Json> originals;
    originals.reserve(library.items.size());
    // The records are built once and then copied, as a large count may repeat them many times.
    for (const auto& item : library.items) originals.push_back(ItemRecord(item, library, root));
    Json items = Json::array();
    // Starts over when the library runs out. With 100 items, number 230 repeats item 30 and has "
    // 3" added to its name, since 230 / 100 + 1 = 3. An empty library gives an empty list and no
    // division by zero.
    for (std::size_t i = 0; i < count && !originals.empty(); ++i) {
        auto& item = items.emplace_back(originals[i % originals.size()])["AvatarItem"];
        if (i < originals.size()) continue;
        // Only the id and the name change, so a copy still shows the thumbnail of the item it
        // repeats.
        item["itemID"] = GuidOf(fmt::format("copy/{}", i));
        item["Meta"]["Name"] = fmt::format("{} {}", library.items[i % originals.size()].name, i / originals.size() + 1);
    }
    return Document({{"Items", items}});
}

// Describes which fields the parts offer, once for each role with its first part, and lists all
// parts of the role as aliases of one another.
std::string Connectome(const Library& library) {
    std::map<ItemType, Json> groups;
    Json parts = Json::array(), aliases = Json::array();
    for (const auto& [name, figure] : library.figures) {
        for (const auto& role : figure.roles) {
            Json ids, connections;
            for (const auto* part : library.PartsOf(role)) ids.push_back(std::to_string(part->design));
            // Both conditions leave out roles that can't carry anything. `ids` is still null when
            // there are no parts, and a null value counts as empty.
            if (ids.empty() || role.fields.empty()) continue;
            for (const auto& field : role.fields) {
                // The app adds half a turn to XZ, so 0 is a view from the front.
                const Json position{
                    {"UI", Text(Mirrored(FromHost(field.position, role, field)))}, {"XZ", 0}, {"XY", 0}};
                connections.push_back({{"ID", field.id}, {"Type", NameOf(field.type)}, {"Position", position}});
            }
            groups[role.itemType].push_back({{"Name", name + ' ' + role.name}, {"IDs", ids}});
            parts.push_back({{"designID", ids.front()}, {"Connection", connections}});
        }
    }
    for (const auto& [type, list] : groups) aliases.push_back({{"Type", NameOf(type)}, {"IDGroups", list}});
    return Document({{"Aliases", aliases}, {"ConnectionFields", {{"Part", parts}}}});
}

std::string PresetList(const Library& library, std::size_t count) {
    Json outfits = Json::array();
    for (const auto& preset : library.presets) {
        // A preset is dropped whole when even one of its items was cut from the list.
        if (!std::ranges::all_of(preset.items, [&](const Worn& worn) { return IsListed(*worn.item, library, count); }))
            continue;
        // The tree starts at the torso, so a preset has to wear one.
        const Json draft{{"Name", preset.name},
                         {"Type", preset.figure->name},
                         {"SkinMaterial", std::to_string(preset.skin->id)},
                         {"Item", OutfitNode(preset, {preset.On(ItemType::Torso)})}};
        // The root of the address is a placeholder here, and both sizes of picture share one
        // thumbnail.
        const auto picture = ThumbnailAddress(ServicePlaceholder, preset.guid);
        outfits.push_back({{"Id", preset.guid},
                           {"UserCreated", false},
                           {"Images", {{"avatarbuilderoutfit", picture}, {"bigheadoutfit", picture}}},
                           {"OutfitDraft", draft}});
    }
    return Document({{"Outfits", outfits}});
}

std::string UnlockedList(const Library& library, std::size_t count) {
    Json unlocked = Json::array();
    for (const auto& item : library.items) {
        if (item.access != Item::Access::NewlyUnlocked || !IsListed(item, library, count)) continue;
        unlocked.push_back({{"ItemId", item.guid}, {"DaysAgo", 1}});
    }
    return Document(unlocked);
}

// Holds the same ids, revision and checksums as XmlManifest. The helper is generic so that the
// tables may differ in type.
std::string JsonManifest(const Checksums& checksums) {
    const auto section = [](const auto& table) {
        Json entries = Json::array();
        for (const auto& [id, checksum] : table)
            entries.push_back({{"id", id}, {"revision", Revision}, {"checksum", checksum}});
        return entries;
    };
    return Document({{"bricks", section(checksums.bricks)},
                     {"decorations", section(checksums.decorations)},
                     {"stickerSheet", section(checksums.stickerSheets)}});
}

std::string XmlManifest(const Checksums& checksums) {
    const auto section = [](std::string_view name, const auto& table) {
        std::string entries;
        for (const auto& [id, checksum] : table) {
            entries +=
                fmt::format(R"(    <Bundle id="{}" revision="{}"><Platform name="android" checksum="{}"/></Bundle>)",
                            id, Revision, checksum) +
                '\n';
        }
        return fmt::format("  <{0}>\n{1}  </{0}>\n", name, entries);
    };
    return "<PLIXAssetBundleManifest>\n" + section("Bricks", checksums.bricks) +
           section("Decorations", checksums.decorations) + section("StickerSheets", checksums.stickerSheets) +
           "</PLIXAssetBundleManifest>\n";
}

// Accepts a bare draft or a record with an OutfitDraft inside. The result points to the figure,
// the skin and the items of the library, which has to outlive it. Errors in the JSON are rethrown
// as runtime errors that start with "outfit: ".
Outfit ReadOutfit(std::string_view json, const Library& library) try {
    const auto document = Json::parse(json);
    const auto& record = document.contains("OutfitDraft") ? document["OutfitDraft"] : document;
    const Statement source{.where = "outfit"};
    const Figure& figure = Lookup(library.figures, record.at("Type").get<std::string>(), "figure", source);
    Outfit outfit{
        .name = record.value("Name", ""), .figure = &figure, .skin = &library.palette.at(figure.skins.front())};
    for (const auto& [name, colour] : library.palette) {
        // An id that no colour has leaves the figure's first skin in place.
        if (std::to_string(colour.id) == record.value("SkinMaterial", "")) outfit.skin = &colour;
    }
    // Walks the tree with a stack of its own, parents before their children. The pointers lead
    // into `document`, so a node stays valid after it is taken off the stack.
    for (std::vector pending{&record.at("Item")}; !pending.empty();) {
        const Json& node = *pending.back();
        pending.pop_back();
        const auto id = Slug(node.at("ItemId").get<std::string>());
        const auto item = std::ranges::find(library.items, id, &Item::guid);
        if (item == library.items.end()) source.Fail("there is no item '{}'", id);
        const auto field = node.value("SubslotId", Json(0));
        // The field may be a string or a number, and is 0 when it is missing. Both "1" and 1 end
        // in ":1".
        library.Dress(outfit, Slug(item->name) + ':' + (field.is_string() ? field.get<std::string>() : field.dump()),
                      source);
        if (!node.contains("Item")) continue;
        for (const auto& child : node["Item"]) pending.push_back(&child);
    }
    return outfit;
} catch (const Json::exception& error) {
    throw std::runtime_error(std::string("outfit: ") + error.what());
}

}  // namespace Content
