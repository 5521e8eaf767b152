// What the frame keeps for the whole process: the logging facade and the facts about the device.

#include "frame/logger.h"
#include "frame/rendering/device_tier.h"
#include "frame/rendering/device_utils.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using ZoruvARO::DeviceTier;

const Testing::KeptByFloor frame([](Testing::Restorer& kept) {
    kept.Keep(DeviceTier::headlessResolution);
    kept.Keep(DeviceTier::ForceLowTier);
    kept.Keep(DeviceTier::EnforceLandscapeRenderTargets);
    kept.Keep(DeviceUtils::ForceLowTier);
    // It sets its level on the engine's loggers when it is made, so it must not outlive the engine that it set.
    kept.Add([] { PLIXLogger::ReleaseInstance(); });
});

}  // namespace
