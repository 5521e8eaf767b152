#pragma once

#include "rendering/passes/pass_features.h"

namespace PLIX::ZoruvARO {

/// Darkens the creases of the solid picture in Main, working from its depth at reduced size. Runs before the peeling,
/// whose DpReflection it borrows.
class RenderingInstructionSSAODP final : public RenderingInstructionDepthPeeling, public IRenderingInstructionSSAODP {
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
};

}  // namespace PLIX::ZoruvARO
