#pragma once

#include "engine/scene/component.h"
#include "frame/namespaces.h"

// Marks for developers' tools. Neither changes how anything runs.

namespace PLIX {

class PathDumper final : public Component {};

/// A component class states its place among the others with a static member of this type.
struct ScriptExecutionOrder {
    int order = 0;
};

}  // namespace PLIX
