/*
 * Reads the connectome's JSON into process-wide tables and uses them to hang connection fields on
 * the parts of a built item. Aliases go to ItemStorage and fields to _partConnections. Both have
 * to be filled before CreateFieldsForItem runs, since it passes over a part without fields and
 * reports nothing. A separate table holds XML by item name and plays no part in building the
 * fields.
 */
#include "avatar/catalogue/connectivity_database.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/base_item.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"

namespace PLIX::ZadaviVIZ {

using Json::List, Json::Member, Json::Text;

void ConnectivityDatabase::PopulateAliasDefinition(std::string_view text) {
    const Json::Value connectome = Json::Parse(text);
    for (const Json::Value& alias : List(connectome, "Aliases")) {
        const std::string typeName = Text(alias, "Type");
        const auto type = Utils::TryParseEnum<ItemType>(typeName);
        // The name has to read back unchanged. Otherwise an unknown type would replace the aliases
        // of whatever value the parse fell back to.
        if (EnumName(type) != typeName) continue;

        std::vector<IDGroup> groups;
        for (const Json::Value& source : List(alias, "IDGroups")) {
            IDGroup& group = groups.emplace_back(IDGroup{Text(source, "Name")});
            for (const Json::Value& id : List(source, "IDs")) {
                if (id.is_string()) group.IDs.push_back(id.get<std::string>());
            }
        }
        // Replaces the whole list of this type, so of two entries for one type the later wins.
        ItemStorage::Aliases[type] = std::move(groups);
    }
}

void ConnectivityDatabase::PopulateFieldConnectome(std::string_view text) {
    // ReadParts finishes before the first write, so a text that throws leaves the table as it was.
    // Designs that the text doesn't name keep their connections.
    for (auto& [designID, connections] : ReadParts(text)) _partConnections[designID] = std::move(connections);
}

ConnectivityDatabase::PartConnections ConnectivityDatabase::ReadParts(std::string_view text) {
    const Json::Value connectome = Json::Parse(text);
    const Json::Value& parts = Member(Member(connectome, "ConnectionFields"), "Part");
    if (!parts.is_array()) throw FormatError("The connectome holds no list of parts");
    PartConnections result;
    for (const Json::Value& part : parts) {
        const std::string designID = Text(part, "designID");
        // Starts from an empty list even if the design was already read: a designID listed twice
        // keeps only its last connections.
        auto& connections = result[designID] = {};
        for (const Json::Value& connection : List(part, "Connection")) {
            connections.push_back(ParseConnection(designID, connection));
        }
    }
    return result;
}

ConnectionInfo ConnectivityDatabase::ParseConnection(const std::string& designID, const Json::Value& connection) {
    ConnectionInfo info;
    info.ID = Utils::ParseInt(Text(connection, "ID"));

    const std::string type = Text(connection, "Type");
    info.ItemType = Utils::TryParseEnum<ItemType>(type == "HeadAccessory_2" ? "HairAccessory" : type);
    // An unknown type is only logged. The connection stays in the list as Undefined and still gets
    // a field object.
    if (info.ItemType == ItemType::Undefined) {
        PLIXLogger::LogWarning(ZadaviVIZLogCategories::DATA_FETCHING,
                               "Undefined connection type on part ID " + designID);
    }

    const Json::Value& position = Member(connection, "Position");
    info.localPosition = Utils::ReadVector3(Text(position, "UI"));
    // XZ is added to the default of 180, while XY and dist replace theirs: an XZ of 45 gives 225,
    // and a missing one leaves 180.
    info.XZ += Json::Number(position, "XZ").value_or(0);
    info.XY = Json::Number(position, "XY").value_or(info.XY);
    info.dist = Json::Number(position, "dist").value_or(info.dist);
    return info;
}

// The part's own design goes before its aliases, which are tried in order. An entry with an empty
// list counts as found and ends the search. The pointer leads into the static table, so reading
// the connectome again can change what it points to.
const std::vector<ConnectionInfo>* ConnectivityDatabase::ConnectionsOf(const std::string& partName) {
    if (_partConnections.contains(partName)) return &_partConnections.at(partName);
    for (const std::string& alias : ItemStorage::GetAliases(partName)) {
        if (_partConnections.contains(alias)) return &_partConnections.at(alias);
    }
    return nullptr;
}

void ConnectivityDatabase::CreateFieldsForItem(BaseItem& item) {
    for (const Ref<ItemPart>& part : item.GetAllParts()) {
        const auto* connections = ConnectionsOf(part->Name());
        if (!connections) continue;
        // Both hands are one design, which lists both fields; each takes the field of its own side.
        const int hand = FindHandID(item.GetTransform(), part->GetTransform().Position());
        for (const ConnectionInfo& info : *connections) {
            if (info.ItemType == ItemType::HandAccessory && info.ID != hand) continue;
            // The name joins type and id, as in "HandAccessory_CN_1", and the object becomes a
            // child of the part.
            const auto object =
                SceneObject::Create(EnumName(info.ItemType) + "_CN_" + std::to_string(info.ID), part->GetTransform());
            part->childFields.push_back(object->AddComponent<ConnectionField>(info));
        }
    }
}

int ConnectivityDatabase::FindHandID(const Transform& parent, const Vector3& handPosition) {
    // The position is brought into the parent's space first, so turning the whole item doesn't
    // swap its hands. A local x of 0.4 gives 0; -0.4 gives 1, and so does exactly 0.
    return parent.InverseTransformPoint(handPosition).x > 0 ? 0 : 1;
}

std::string ConnectivityDatabase::GetItemConnectionXML(const std::string& name) {
    return HasItemEntry(name) ? _itemTransformations.at(name) : std::string();
}

std::string ConnectivityDatabase::FormatXml(const std::string& xml) {
    pugi::xml_document document;
    if (!document.load_string(xml.c_str())) return xml;
    std::ostringstream text;
    // pugixml's default parse skips comments and the XML declaration, and this flag stops save
    // from adding a declaration, so the result has neither.
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
    return text.str();
}

}  // namespace PLIX::ZadaviVIZ
