#pragma once

#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// The extras that a camera draws, as flags.
enum class Features { None = 0, Outline = 1, Arrows = 2, Ghosts = 4, All = -1 };

constexpr bool HasAll(Features set, Features wanted) { return (int(set) & int(wanted)) == int(wanted); }
constexpr Features Toggled(Features set, Features feature, bool on) {
    return Features(on ? int(set) | int(feature) : int(set) & ~int(feature));
}

}  // namespace PLIX::ZoruvARO
