#pragma once

#include "rendering/passes/pass_features.h"

// The passes for ghosted and for selected bricks. They run once the solid and the clear bricks have been drawn.

namespace PLIX::ZoruvARO {

/// Leaves the solid ghosts in Ghost as one more layer: faded, and hidden behind solid bricks.
class RenderingInstructionOpaqueGhost final : public RenderingInstructionDepthPeeling,
                                              public IRenderingInstructionOpaqueGhost {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Lays all ghosts over the destination.
class RenderingInstructionOpaqueGhostS final : public RenderingInstructionSimple,
                                               public IRenderingInstructionOpaqueGhost {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Leaves the marks in Mask.
class RenderingInstructionOutlineDP final : public RenderingInstructionDepthPeeling,
                                            public IRenderingInstructionOutline {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Leaves the marks in Main. It must follow the opaque pass, whose layers it takes for what can hide the selection.
class RenderingInstructionOutlineS final : public RenderingInstructionSimple, public IRenderingInstructionOutline {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

class RenderingInstructionODRDP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionODR {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

/// Draws nothing: the simple pipeline keeps no picture to add to.
class RenderingInstructionODRS final : public RenderingInstructionSimple, public IRenderingInstructionODR {};

}  // namespace PLIX::ZoruvARO
