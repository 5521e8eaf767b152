#include "frame/rendering/device_tier.h"

#include "engine/core/device.h"
#include "engine/graphics/context.h"
#include "frame/application/plix_application.h"

namespace PLIX::ZoruvARO {
namespace {

bool IsHeadless() { return DeviceTier::headlessResolution.x > 0 && DeviceTier::headlessResolution.y > 0; }

}  // namespace

bool DeviceTier::IsLowTierDevice() {
    if (IsHeadless()) return false;
    if (ForceLowTier) return true;
    const GpuFacts& gpu = Graphics::Facts();
    return !gpu.supportsFloatTargets || gpu.shaderLevel < 30 || PLIXApplication::MemorySize() <= 1024 ||
           gpu.deviceName.find("Adreno (TM) 506") != std::string::npos;
}

bool DeviceTier::UseHalfResolution() {
    return IsLowTierDevice() &&
           (Screen().width >= SCREEN_WIDTH_THRESHOLD || Screen().height >= SCREEN_HEIGHT_THRESHOLD);
}

int DeviceTier::ScreenWidth() { return IsHeadless() ? headlessResolution.x : Screen().width; }
int DeviceTier::ScreenHeight() { return IsHeadless() ? headlessResolution.y : Screen().height; }

}  // namespace PLIX::ZoruvARO
