#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "frame/namespaces.h"

/// Facts about the device and its screen as it is now.
namespace PLIX::DeviceUtils {

inline constexpr float INCH_TO_CM = 2.54f;

// Model identifiers, as DeviceModel gives them.
inline constexpr std::string_view Iphone12MiniString = "iPhone13,1";
inline constexpr std::string_view Iphone12String = "iPhone13,2";
inline constexpr std::string_view Iphone12ProString = "iPhone13,3";
inline constexpr std::string_view Iphone12ProMaxString = "iPhone13,4";
inline constexpr std::string_view IphoneSE2ndGen = "iPhone12,8";
inline constexpr std::string_view Iphone11 = "iPhone12,1";
inline constexpr std::string_view Iphone11Pro = "iPhone12,2";
inline constexpr std::string_view Iphone11ProMax = "iPhone12,3";

/// Bears on IsLowTierDevice below only; rendering has a switch of its own in DeviceTier.
inline bool ForceLowTier = false;

/// The memory class in megabytes: 512, 1024 or 2048.
int MemorySize();
std::string DeviceModel();
std::string DeviceName();
bool IsLowTierDevice();
/// Whether graphics or memory fall short of what depth peeling needs.
bool HasLowTierHardware();

/// The mean of the display's horizontal and vertical density.
float GetDpi();
/// Takes 160 pixels per inch when the density is unknown.
float ScreenPixelsPerCm();
float GetPixelsPerMillimeters(float dpi);
Vector2 GetScreenSizeInInches(float dpi);
Vector2 GetScreenSizeInCm(float dpi);
float GetAspectRatio();

/// The density of a monitor from its measurements.
float GetEditorDpi(float screenWidthInCm, float resolutionWidth);
float GetEditorDpi(float diagonalInInches, float resolutionX, float resolutionY);

}  // namespace PLIX::DeviceUtils

namespace PLIX::DeviceInfo {
bool IsAndroid11();
}
