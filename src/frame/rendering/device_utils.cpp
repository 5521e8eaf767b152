/*
 * Answers questions about the device from the engine's current facts and converts between pixels,
 * inches and centimetres.
 */
#include "frame/rendering/device_utils.h"

#include <cmath>

#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "frame/application/plix_application.h"
#include "frame/utils/text.h"

namespace PLIX {

int DeviceUtils::MemorySize() { return PLIXApplication::MemorySize(); }

std::string DeviceUtils::DeviceModel() { return Device().model; }

std::string DeviceUtils::DeviceName() { return Device().name; }

bool DeviceUtils::IsLowTierDevice() { return ForceLowTier || HasLowTierHardware(); }

bool DeviceUtils::HasLowTierHardware() {
    const GpuFacts& gpu = Graphics::Facts();
    // One shortfall is enough. Of the memory classes 512, 1024 and 2048, only the last passes.
    return !gpu.supportsFloatTargets || gpu.shaderLevel < 30 || MemorySize() <= 1024 ||
           Utils::Contains(gpu.deviceName, "Adreno (TM) 506");
}

float DeviceUtils::GetDpi() { return (Device().displayDpi.x + Device().displayDpi.y) / 2; }

// An unknown density gives 160 / 2.54, about 63 pixels per centimetre.
float DeviceUtils::ScreenPixelsPerCm() { return (Screen().dpi > 0 ? Screen().dpi : 160) / INCH_TO_CM; }

// 254 pixels per inch make 10 per millimetre.
float DeviceUtils::GetPixelsPerMillimeters(float dpi) { return dpi / (INCH_TO_CM * 10); }

// `dpi` must not be zero; unlike in ScreenPixelsPerCm, no default steps in.
Vector2 DeviceUtils::GetScreenSizeInInches(float dpi) { return Screen().Size() / dpi; }

Vector2 DeviceUtils::GetScreenSizeInCm(float dpi) { return GetScreenSizeInInches(dpi) * INCH_TO_CM; }

float DeviceUtils::GetAspectRatio() {
    // During a snapshot the target stands in for the screen.
    const Vector2 size = Graphics::ScreenSize();
    return size.x / size.y;
}

float DeviceUtils::GetEditorDpi(float screenWidthInCm, float resolutionWidth) {
    // 1920 pixels across 50.8 cm give 96 per inch.
    return resolutionWidth / screenWidthInCm * INCH_TO_CM;
}

float DeviceUtils::GetEditorDpi(float diagonalInInches, float resolutionX, float resolutionY) {
    // Pixels along the diagonal over its inches: 1920x1080 at 24 inches gives about 92.
    return std::hypot(resolutionX, resolutionY) / diagonalInInches;
}

// API level 30 is Android 11.
bool DeviceInfo::IsAndroid11() { return Device().isAndroid && Utils::Contains(Device().operatingSystem, "API-30"); }

}  // namespace PLIX
