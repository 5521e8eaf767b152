#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/material.h"
#include "frame/namespaces.h"

// Colours are vectors of red, green and blue from 0 to 255 here.

namespace PLIX::Building::Brickification {

/// The colours that a voxel can have, from the darkest to the brightest.
class ColorPalette {
public:
    struct Entry {
        int material = 0;
        Vector3 color;
        float distance = 0;  ///< From black.
        Vector3 labRepresentation;
    };

    /// Takes id and colour of each entry. A repeated id changes the colour of the earlier entry.
    explicit ColorPalette(const std::vector<Entry>& entries);
    /// Reads {"PLIXColors": [{"mat", "r", "g", "b"}]}. Throws FormatError.
    static ColorPalette FromJson(std::string_view json);
    /// From the materials that are named by a number and have a colour.
    static ColorPalette FromMaterials(std::span<const std::shared_ptr<Material>> materials);
    static ColorPalette FromResourceFolder(std::string_view path);
    /// For Resources::Load: a JSON text resource.
    static std::shared_ptr<ColorPalette> LoadResource(std::string_view path);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool HasMaterial(int id) const;

private:
    std::vector<Entry> _entries;
};

namespace ColorConverter {

// The nearest entry, the darker of two equally near ones. Both throw for an empty palette.
const ColorPalette::Entry& GetClosestColorDistance(const ColorPalette& palette, const Vector3& color);
const ColorPalette::Entry& GetClosestColorLab(const ColorPalette& palette, const Vector3& color);

/// The channels are not scaled down first, so these values are good for comparing with each other only.
Vector3 RGBtoXYZ(const Vector3& rgb);
Vector3 XYZtoLab(const Vector3& xyz);
/// CIE94.
float ColorDistance(const Vector3& lab1, const Vector3& lab2);
float CompareColors(const Vector3& rgb1, const Vector3& rgb2);

}  // namespace ColorConverter

}  // namespace PLIX::Building::Brickification
