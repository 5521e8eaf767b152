/*
 * Turns the material library's JSON into a palette keyed by the slug of each colour's name. Broken
 * JSON or a missing key throws the JSON library's own exception, not SourceError.
 */
#include "content/tool/library/palette.h"

#include <nlohmann/json.hpp>

#include "content/tool/language/statement.h"

namespace Content {

Palette ReadPalette(std::string_view materialLibraryJson) {
    Palette palette;
    const auto library = nlohmann::json::parse(materialLibraryJson);
    for (const auto& row : library.at("materials")) {
        const std::string name = row.at("plixName");
        const auto value = Kiro::Color::Parse(row.at("plixColor").get<std::string>());
        if (!value) throw SourceError("material library: the colour of '" + name + "' is not #RRGGBB or #RRGGBBAA");
        // A later row with the same slug replaces the earlier one.
        palette[Slug(name)] = {std::stoi(row.at("id").get<std::string>()), *value,
                               row.value("shaderMode", "ShinyPlastic")};
    }
    return palette;
}

}  // namespace Content
