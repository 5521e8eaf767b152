#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace Kiro {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The surface that the engine draws on. The host keeps size and density true; the application sets the rest.
struct ScreenInfo {
    int width = 540;
    int height = 960;
    float dpi = 0;  ///< 0 when unknown.
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    Vector2 Size() const { return {float(width), float(height)}; }
    float Aspect() const { return float(width) / float(height); }
};

/// What the host knows of the machine. Facts about the GPU come from the graphics context.
struct DeviceFacts {
    std::string model = "Desktop";
    std::string name = "Desktop";
    std::string operatingSystem = "Linux";
    bool isAndroid = false;
    int memoryMegabytes = 4096;
    Vector2 displayDpi;  ///< Horizontal and vertical density of the display; 0 when unknown.
    std::string connectivityProbeUrl;
};

ScreenInfo& Screen();
DeviceFacts& Device();

}  // namespace Kiro
