/*
 * Chooses between full and reduced rendering from the hardware, a switch and the screen size, with
 * a headless resolution taking the place of the screen.
 */
#include "frame/rendering/device_tier.h"

#include "engine/core/device.h"
#include "frame/rendering/device_utils.h"

namespace PLIX::ZoruvARO {
namespace {

bool IsHeadless() { return DeviceTier::headlessResolution.x > 0 && DeviceTier::headlessResolution.y > 0; }

}  // namespace

bool DeviceTier::IsLowTierDevice() { return !IsHeadless() && (ForceLowTier || DeviceUtils::HasLowTierHardware()); }

// One long side is enough: a low-tier screen of 1024x600 qualifies by its width.
bool DeviceTier::UseHalfResolution() {
    return IsLowTierDevice() &&
           (Screen().width >= SCREEN_WIDTH_THRESHOLD || Screen().height >= SCREEN_HEIGHT_THRESHOLD);
}

int DeviceTier::ScreenWidth() { return IsHeadless() ? headlessResolution.x : Screen().width; }
int DeviceTier::ScreenHeight() { return IsHeadless() ? headlessResolution.y : Screen().height; }

}  // namespace PLIX::ZoruvARO
