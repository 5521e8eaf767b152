#pragma once

#include <functional>

#include "avatar/figure/rig_components.h"
#include "avatar/types.h"

namespace PLIX::AB {

/// Adds to a rig of the builder while it is being made. Its animator and its bone references are there by then.
using RigDecorator = std::function<void(SceneObject& rig, AvatarType figureType)>;

/// Registers the rig of each figure type under the avatar library's template name and under the builder's.
void RegisterRigTemplates(const RigDecorator& decorateBuilderRig = {});

}  // namespace PLIX::AB
