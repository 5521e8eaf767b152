#pragma once

#include "engine/device/platform.h"

namespace PLIX::AB::HapticController {

/// One short pulse. False on a device that made none.
inline bool DoHapticFeedback() { return Kiro::Platform().haptics && Kiro::Platform().haptics->Pulse(); }

}  // namespace PLIX::AB::HapticController
