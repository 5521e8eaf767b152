#pragma once

#include "engine/math/vector.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// How much rendering the device gets, and at what size. Any code may ask at any time; RenderingManager inherits this.
struct DeviceTier {
    static constexpr int SCREEN_WIDTH_THRESHOLD = 1024;
    static constexpr int SCREEN_HEIGHT_THRESHOLD = 768;

    /// Stands in for the screen while both sides are positive. Off-screen rendering is never low tier.
    static inline Vector2Int headlessResolution{-1, -1};
    static inline bool ForceLowTier = false;
    /// Depth peeling takes the longer side of the screen as the width of its targets.
    static inline bool EnforceLandscapeRenderTargets = true;

    static bool IsLowTierDevice();
    /// A low-tier device with a large screen.
    static bool UseHalfResolution();
    static int ScreenWidth();
    static int ScreenHeight();
};

}  // namespace PLIX::ZoruvARO
