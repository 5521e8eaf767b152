#pragma once

#include "frame/application/plix_application.h"

namespace PLIX::AB {

/// The builder's settings asset.
struct ZavureZezorodAppPreferencesSO : AppPreferencesSO {
    /// Degrees between the points that steer the camera on its orbit back to the wardrobe.
    float InterimSpanAngle = 13.75f;
    int PLIXNuvoProfileRenderTargetWidth = 1024;
    int PLIXNuvoProfileRenderTargetHeight = 1024;
    int PLIXNuvoShareAvatarRenderTargetWidth = 1024;
    int PLIXNuvoShareAvatarRenderTargetHeight = 1024;
    int RenderTargetWidth = 512;
    int RenderTargetHeight = 512;

    ZavureZezorodAppPreferencesSO() { AppVersion = "3.0.0"; }
};

}  // namespace PLIX::AB
