#pragma once

#include "frame/namespaces.h"

namespace PLIX::AB::AR {

/// In the order of a session: a change to an earlier state is a step back.
enum class ARState {
    None,  ///< Before the warning is confirmed, and during every change.
    LookingForPlacement,
    PositionSizeAndOrientation,
    TakingPhoto,
    PhotoTaken,
    PhotoTakenRevoked,
    PhotoTakenRevokedNotification,
    PlayAccLogin,
    EmailPlusLogin,
};

}  // namespace PLIX::AB::AR
