/*
 * Builds palettes of material colours and finds the entry nearest to a given colour. The factories
 * turn JSON or materials into plain entries on a scale of 0 to 255, and the constructor adds the
 * derived values and sorts. Searches go either by straight distance in RGB, which uses the sorting
 * to stop early, or by a weighted difference in Lab, which looks at each entry. An empty palette
 * can be built, but searching it throws.
 */
#include "skinning/voxels/color_palette.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/console.h"
#include "engine/io/resources.h"
#include "frame/errors.h"
#include "frame/utils/json.h"
#include "frame/utils/numbers.h"

namespace PLIX::Building::Brickification {

ColorPalette::ColorPalette(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const auto known = std::ranges::find(_entries, entry.material, &Entry::material);
        (known != _entries.end() ? *known : _entries.emplace_back()) = {
            entry.material, entry.color, glm::length(entry.color),
            ColorConverter::XYZtoLab(ColorConverter::RGBtoXYZ(entry.color))};
    }
    // GetClosestColorDistance depends on this order, from the darkest to the brightest. Being
    // stable, the sort leaves entries of equal length in the order of the list.
    std::ranges::stable_sort(_entries, {}, &Entry::distance);
    if (!_entries.empty()) return;
    Console::Write(
        LogType::Error,
        "No materials loaded for list, maybe materials don't have _ColorProperty, or don't have PLIX color names");
}

ColorPalette ColorPalette::FromJson(std::string_view json) {
    const Json::Value document = Json::Parse(json);
    std::vector<Entry> entries;
    for (const Json::Value& color : Json::List(document, "PLIXColors")) {
        const auto number = [&](const char* key) { return int(Json::Integer(color, key).value_or(0)); };
        // Missing numbers become 0, and the mask keeps the low eight bits of a channel, so 300
        // turns into 44.
        entries.push_back({number("mat"), Vector3(number("r") & 255, number("g") & 255, number("b") & 255)});
    }
    return ColorPalette(entries);
}

ColorPalette ColorPalette::FromMaterials(std::span<const std::shared_ptr<Material>> materials) {
    std::vector<Entry> entries;
    for (const auto& material : materials) {
        // The name of the material must be its integer id. Null materials, other names and
        // materials without the colour property are skipped.
        const auto id = material ? Utils::TryParseInt(material->name) : std::nullopt;
        if (id && material->HasProperty("_Color")) entries.push_back({*id, material->MainColor().ToVector() * 255.0f});
    }
    return ColorPalette(entries);
}

ColorPalette ColorPalette::FromResourceFolder(std::string_view path) {
    // The set merges files that differ only in their extension and sorts the names, so the result
    // does not depend on the order in which the folder is listed.
    std::set<std::string> names;
    std::error_code missing;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& file :
         std::filesystem::directory_iterator(Files::Inside(Paths().resources, path).value_or(""), missing)) {
        names.insert(std::string(path) + "/" + file.path().stem().string());
    }
    std::vector<std::shared_ptr<Material>> materials(names.size());
    std::ranges::transform(names, materials.begin(), Resources::Load<Material>);
    return FromMaterials(materials);
}

std::shared_ptr<ColorPalette> ColorPalette::LoadResource(std::string_view path) {
    const auto json = Resources::LoadText(path);
    // Null means that no text was loaded. Text without usable colours still gives a palette,
    // though an empty one.
    return json ? std::make_shared<ColorPalette>(FromJson(*json)) : nullptr;
}

bool ColorPalette::HasMaterial(int id) const {
    // A linear search, because the entries are sorted by brightness and not by id.
    return std::ranges::find(_entries, id, &Entry::material) != _entries.end();
}

namespace ColorConverter {

namespace {

constexpr Vector3 D65White{95.047f, 100, 108.88f};
constexpr float LabEpsilon = 0.008856f, LabKConstant = 903.3f;
constexpr float CIE94_KL = 1, CIE94_K1 = 0.045f, CIE94_K2 = 0.015f;

// The straight piece replaces the cube root near zero, where the root is very steep. Both give
// about 0.207 at the threshold, so there is no jump.
float LabFFunction(float t) { return t > LabEpsilon ? std::cbrt(t) : (LabKConstant * t + 16) / 116; }

const std::vector<ColorPalette::Entry>& Required(const ColorPalette& palette) {
    if (palette.Entries().empty()) throw InvalidOperationError("The palette has no colours");
    return palette.Entries();
}

}  // namespace

const ColorPalette::Entry& GetClosestColorDistance(const ColorPalette& palette, const Vector3& color) {
    const float brightness = glm::length(color);
    const ColorPalette::Entry* nearest = &Required(palette).front();
    float best = glm::distance(color, nearest->color);
    for (const ColorPalette::Entry& entry : palette.Entries()) {
        // Two colours are at least as far apart as their distances from black, and those only grow from here.
        if (entry.distance - brightness >= best) break;
        // Only a smaller distance wins, so the darker of two equally near colours is kept.
        if (const float distance = glm::distance(color, entry.color); distance < best) {
            best = distance;
            nearest = &entry;
        }
    }
    return *nearest;
}

const ColorPalette::Entry& GetClosestColorLab(const ColorPalette& palette, const Vector3& color) {
    const Vector3 lab = XYZtoLab(RGBtoXYZ(color));
    // The sorting does not help here, as it follows lengths in RGB. The sought colour goes first
    // because ColorDistance is not symmetric.
    return *std::ranges::min_element(Required(palette), {},
                                     [&](const auto& entry) { return ColorDistance(lab, entry.labRepresentation); });
}

Vector3 RGBtoXYZ(const Vector3& rgb) {
    return {glm::dot(rgb, {0.412453f, 0.357580f, 0.180423f}), glm::dot(rgb, {0.212671f, 0.715160f, 0.072169f}),
            glm::dot(rgb, {0.019334f, 0.119193f, 0.950227f})};
}

Vector3 XYZtoLab(const Vector3& xyz) {
    // Relative to the white point, a grey has nearly equal shares, which cancel in the last two
    // components. RGB (100, 100, 100) gives shares close to 1 and a Lab value of about (100, 0,
    // 0).
    const Vector3 share = xyz / D65White;
    const float x = LabFFunction(share.x), y = LabFFunction(share.y), z = LabFFunction(share.z);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

float ColorDistance(const Vector3& lab1, const Vector3& lab2) {
    const Vector3 delta = lab1 - lab2;
    // Only the chroma of the first colour sets the scale, so swapping the arguments can change the
    // result. From (50, 40, 0) to (50, 30, 0) it is 10 / 2.8, about 3.57; the other way it is 10 /
    // 2.35, about 4.26.
    const float chroma = std::hypot(lab1.y, lab1.z), deltaChroma = chroma - std::hypot(lab2.y, lab2.z);
    // Rounding can take this below zero for colours of one hue, which must not put them out of the running.
    const float deltaHue = std::sqrt(std::max(0.0f, delta.y * delta.y + delta.z * delta.z - deltaChroma * deltaChroma));
    return std::hypot(delta.x / CIE94_KL, deltaChroma / (1 + CIE94_K1 * chroma), deltaHue / (1 + CIE94_K2 * chroma));
}

float CompareColors(const Vector3& rgb1, const Vector3& rgb2) {
    // The first colour acts as the reference, so keep it in the same place when comparing several
    // candidates.
    return ColorDistance(XYZtoLab(RGBtoXYZ(rgb1)), XYZtoLab(RGBtoXYZ(rgb2)));
}

}  // namespace ColorConverter

}  // namespace PLIX::Building::Brickification
