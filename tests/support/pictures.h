#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/graphics/image.h"

namespace Kiro {
inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}
}  // namespace Kiro

namespace Testing {

MATCHER_P2(IsNearColor, expected, tolerance, "") {
    const Kiro::Color32 wanted = expected;
    return std::abs(arg.r - wanted.r) <= tolerance && std::abs(arg.g - wanted.g) <= tolerance &&
           std::abs(arg.b - wanted.b) <= tolerance && std::abs(arg.a - wanted.a) <= tolerance;
}

/// Matches a pixel whose channels are each within `tolerance` steps of the colour's.
inline auto IsColor(const Kiro::Color& color, int tolerance = 2) {
    return IsNearColor(Kiro::Color32::From(color), tolerance);
}

/// The pixel at this share of the width and the height, from the bottom left.
inline Kiro::Color32 PixelAt(const Kiro::Image& image, float x, float y) {
    return image.At(int(x * float(image.Width())), int(y * float(image.Height())));
}

/// Writes <name>.png into the folder that AVATAR_TEST_PICTURES names, when it is set, for a person to look at.
inline void KeepPicture(const std::string& name, const Kiro::Image& image) {
    if (const char* folder = std::getenv("AVATAR_TEST_PICTURES")) {
        Kiro::Files::Replace(std::filesystem::path(folder) / (name + ".png"), image.EncodePng());
    }
}

}  // namespace Testing
