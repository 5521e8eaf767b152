/*
 * Holds the colour catalogue and the special surfaces of bricks, and answers lookups by colour id
 * and design id. LoadResource parses the JSON, then Load copies the colour list into an array
 * indexed by id and LoadBrickSet builds the brick map. Colour queries go through DataOf, which
 * reads the array and not the list, so a change to the list shows only after Load.
 * ImportFromDataSet merges rows of master data into the list and rebuilds both.
 */
#include "assets/storage/material_library_asset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/graphics/material.h"
#include "engine/io/resources.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::ZoruvARO {

// With these macros a key that is missing from the JSON keeps the member's default, so a brick
// entry may leave out whatever it does not need.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MaterialParameters, name, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SurfaceData, surfacePath, materialType, materialParameters, flags, skus)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PartData, partId, surfaces)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BrickData, brickId, parts)

namespace {

using Family = QORLib::SurfaceDescription::Shader;

struct BrickSet {
    std::vector<BrickData> bricks;
};

// Weak, so the library lives only as long as a caller holds it.
std::weak_ptr<MaterialLibraryAsset> instance;

MaterialData ReadColor(const nlohmann::json& json) {
    const auto color = [&](const char* name, Color fallback) {
        return Color::Parse(json.value(name, "")).value_or(fallback);
    };
    // A missing array gives four zeros; one with fewer than four numbers throws while it is
    // converted.
    const auto data = json.value("specificData", std::array<float, 4>{});
    // The id is the one required key: at() throws without it, and it must be a JSON string, not a
    // number.
    return {.id = json.at("id"),
            .plixColor = color("plixColor", Color::White),
            .plixName = json.value("plixName", ""),
            .shaderMode = Utils::TryParseEnum<Family>(json.value("shaderMode", "")),
            .currentColor = color("currentColor", Color::Clear),
            .extended = json.value("extended", false),
            .toolSupport = Utils::TryParseEnum<ToolSupportMode>(json.value("toolSupport", "")),
            .specificData = {data[0], data[1], data[2], data[3]}};
}

MaterialData FromMasterData(const ColorMasterData& row) {
    const auto column = [&](const char* name) { return row.contains(name) ? row.at(name) : std::string(); };
    // A channel of 204 becomes 0.8; a missing or unreadable one counts as 0.
    const auto channel = [&](const char* name) { return float(Utils::TryParseInt(column(name)).value_or(0)) / 255; };
    const bool transparent = column("TRANSPARENT") == "X";

    MaterialData data{.id = column("YYCOLOUR"),
                      .plixColor = {channel("RED"), channel("GREEN"), channel("BLUE"), transparent ? 0.4f : 1},
                      .plixName = column("LN_DESC"),
                      .extended = true};
    // Leading zeros go because ImportFromDataSet compares ids as text: "0026" has to become "26"
    // to meet the catalogue's entry.
    data.id.erase(0, data.id.find_first_not_of('0'));
    // Ink wins over resin when both are marked. Transparency alone changes only the alpha and
    // leaves the default shader.
    if (column("INK_EFFECT") == "X") {
        data.shaderMode = Family::InkMetal;
    } else if (column("RESIN_EFFECT") == "X") {
        data.shaderMode = transparent ? Family::Glitter : Family::WarmMetal;
    }
    return data;
}

}  // namespace

bool SurfaceData::HasFlag(std::string_view flag) const { return std::ranges::count(flags, flag) > 0; }

// The list of skus counts only under the "per-sku" flag; without the flag the surface is used on
// every sku.
bool SurfaceData::UseOnSku(int sku) const { return !HasFlag("per-sku") || std::ranges::count(skus, sku) > 0; }

const SurfaceData* PartData::GetSurfaceData(std::string_view path) const {
    // Order matters: a "*" entry hides all entries after it, so specific paths must come first.
    for (const SurfaceData& surface : surfaces) {
        if (surface.surfacePath == "*" || Utils::EqualsIgnoringCase(surface.surfacePath, path)) return &surface;
    }
    return nullptr;
}

std::shared_ptr<MaterialLibraryAsset> MaterialLibraryAsset::Instance() { return instance.lock(); }

std::shared_ptr<MaterialLibraryAsset> MaterialLibraryAsset::LoadResource(std::string_view path) {
    const auto text = Resources::Read(path, {".json"});
    if (!text) return nullptr;
    const auto json = nlohmann::json::parse(*text);

    auto library = std::make_shared<MaterialLibraryAsset>();
    for (const auto& color : json.at("materials")) library->materials.push_back(ReadColor(color));
    for (const auto& special : json.value("specialMaterials", nlohmann::json::array())) {
        library->specialMaterials.push_back(
            {special.at("materialId"), Resources::Load<Material>(special.at("material").get<std::string>())});
    }
    library->specialBricksJson = Resources::LoadText(json.value("specialBricksJson", ""));
    library->Load();
    library->LoadBrickSet();
    // A library loaded while the first is still alive is returned to the caller but does not
    // become the shared instance.
    if (instance.expired()) instance = library;
    return library;
}

void MaterialLibraryAsset::Load() {
    // Slot 0 exists even when no colour is valid, so the array is never empty after this call and
    // DataOf does not load again on each query.
    _materialsArray.assign(1, std::nullopt);
    for (const MaterialData& data : materials) {
        const int id = Utils::TryParseInt(data.id).value_or(-1);
        // Text that is not a number becomes -1 and is dropped here with the ids above the limit.
        // Of two entries with the same id the later one stays.
        if (id < 0 || id > LargestColorId) continue;
        // Id 26 needs 27 slots; the gaps stay empty and read as unknown colours.
        if (id >= std::ssize(_materialsArray)) _materialsArray.resize(id + 1);
        _materialsArray[id] = data;
    }
}

void MaterialLibraryAsset::LoadBrickSet() {
    if (!_specialBricks && specialBricksJson) ProcessLibraryJson(*specialBricksJson);
}

void MaterialLibraryAsset::ProcessLibraryJson(std::string_view json) {
    // Parsing comes before the old table is replaced, so a text that throws leaves the table
    // untouched, and LoadBrickSet can try again if there was none.
    const BrickSet set{nlohmann::json::parse(json).value("bricks", std::vector<BrickData>())};
    _specialBricks.emplace();
    for (const BrickData& brick : set.bricks) {
        // The asserted expression does the insertion itself, so removing the assert would leave
        // the table empty.
        PLIXLogger::LogAssert(_specialBricks->try_emplace(brick.brickId, brick).second,
                              ZoruvAROLogCategories::MaterialLibraryAsset, "special brick not found");
    }
}

const BrickData* MaterialLibraryAsset::GetBrickData(int designId) const {
    // The pointer goes into the map and is valid until ProcessLibraryJson builds a new one.
    return _specialBricks && _specialBricks->contains(designId) ? &_specialBricks->at(designId) : nullptr;
}

const MaterialData& MaterialLibraryAsset::DataOf(int colorId) {
    static const MaterialData unknown;
    // Loads on first use, for a library whose list was filled by hand. The returned reference
    // lasts until the next Load.
    if (_materialsArray.empty()) Load();
    const bool known = colorId >= 0 && colorId < std::ssize(_materialsArray) && _materialsArray[colorId];
    return known ? *_materialsArray[colorId] : unknown;
}

Color MaterialLibraryAsset::GetColor(int colorId) {
    const MaterialData& data = DataOf(colorId);
    // An alpha under 0.01 means that no replacement colour is set.
    return data.currentColor.a >= 0.01f ? data.currentColor : data.plixColor;
}

Color MaterialLibraryAsset::GetOriginalColor(int colorId) { return DataOf(colorId).plixColor; }

Family MaterialLibraryAsset::GetShaderMode(int colorId) { return DataOf(colorId).shaderMode; }

void MaterialLibraryAsset::ImportFromDataSet(const ColorMasterDataSet& dataSet) {
    for (const ColorMasterData& row : dataSet._DATA) {
        MaterialData imported = FromMasterData(row);
        if (const auto known = std::ranges::find(materials, imported.id, &MaterialData::id); known != materials.end()) {
            // Only the name is taken over; colour and shader of a known entry stay as the
            // catalogue has them. Rows added earlier in this loop count as known too.
            known->plixName = imported.plixName;
        } else {
            materials.push_back(std::move(imported));
        }
    }
    // The trip through the array sorts the list by number and drops duplicates and ids that Load
    // rejects.
    Load();
    materials.clear();
    for (const auto& data : _materialsArray) {
        if (data) materials.push_back(*data);
    }
}

}  // namespace PLIX::ZoruvARO
