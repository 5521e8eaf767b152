#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace Content {

struct Colour {
    int id = 0;
    Kiro::Color value;
    std::string shader;  ///< The name of its shader family.
};

/// The colours of the material library by their slugs.
using Palette = std::map<std::string, Colour>;

Palette ReadPalette(std::string_view materialLibraryJson);

}  // namespace Content
