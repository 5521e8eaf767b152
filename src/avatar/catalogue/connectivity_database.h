#pragma once

#include <map>
#include <string>
#include <vector>

#include "avatar/types.h"
#include "engine/scene/transform.h"
#include "frame/utils/json.h"

namespace PLIX::ZadaviVIZ {

class BaseItem;

/// A place on a part where an item of one type fits.
struct ConnectionInfo {
    ZadaviVIZ::ItemType ItemType = ZadaviVIZ::ItemType::Undefined;
    int ID = 0;  ///< Tells fields of one type apart: 0 is the right hand, 1 the left.
    Vector3 localPosition;
    // From where the camera looks at the field while it is being edited.
    float XZ = 180;
    float XY = 0;
    float dist = 3.5f;
};

/// The process-wide connectome: which fields each part design has. Reading adds and replaces, and never removes.
class ConnectivityDatabase {
public:
    // Both take the connectome's text, and throw when it cannot be read.
    static void PopulateAliasDefinition(std::string_view text);
    static void PopulateFieldConnectome(std::string_view text);
    /// Throws where PopulateFieldConnectome would, and changes nothing.
    static void CheckConnectome(std::string_view text) { ReadParts(text); }
    static ConnectionInfo ParseConnection(const std::string& designID, const Json::Value& connection);

    /// Gives each part of the item an object for each field of its design, or else of the first alias that has any.
    static void CreateFieldsForItem(BaseItem& item);

    /// The avatar's root field.
    static ConnectionInfo TorsoInfo() { return {ItemType::Torso, 0, {0, -0.6f, 0}, 180, 0, 5}; }
    /// The connection id of the hand at this world position.
    static int FindHandID(const Transform& parent, const Vector3& handPosition);

    static void SetItemEntry(const std::string& name, std::string xml) { _itemTransformations[name] = std::move(xml); }
    static bool HasItemEntry(const std::string& name) { return _itemTransformations.contains(name); }
    static std::string GetItemConnectionXML(const std::string& name);
    /// Indented; a text that is not XML comes back as it is.
    static std::string FormatXml(const std::string& xml);

private:
    using PartConnections = std::map<std::string, std::vector<ConnectionInfo>>;

    static PartConnections ReadParts(std::string_view text);
    static const std::vector<ConnectionInfo>* ConnectionsOf(const std::string& partName);

    static inline PartConnections _partConnections;
    static inline std::map<std::string, std::string> _itemTransformations;
};

}  // namespace PLIX::ZadaviVIZ
