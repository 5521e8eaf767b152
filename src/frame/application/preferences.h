#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "frame/namespaces.h"

namespace PLIX {

/// An XML document of settings. A path is an XPath expression from the root element, such as "Sound/Volume".
class Preferences {
public:
    /// Throws FormatError for malformed XML.
    explicit Preferences(std::string_view xml);

    /// Empty when the path selects nothing.
    std::string GetPrefAsString(const std::string& path) const { return Find(path).value_or(""); }
    /// These warn and give 0 for a value that is missing or no number.
    float GetPrefAsFloat(const std::string& path) const;
    int GetPrefAsInt(const std::string& path) const;
    Vector3 GetPrefAsVector3(const std::string& path) const;
    std::optional<std::vector<std::string>> GetPrefAsStringArr(const std::string& path) const;

private:
    std::optional<std::string> Find(const std::string& path) const;

    pugi::xml_document _preferencesDocument;
};

}  // namespace PLIX
