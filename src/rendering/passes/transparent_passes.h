#pragma once

#include "rendering/passes/pass_features.h"

namespace PLIX::ZoruvARO {

/// Depth peeling. Clear geometry is drawn once for each layer, and each time keeps the nearest surface behind the layer
/// before, so no sorting is needed and pieces may pass through each other. A blend pass puts the layers together.
class RenderingInstructionTransparentDP : public RenderingInstructionDepthPeeling {
protected:
    virtual RenderTargetPtr GetDepthTexture(int layer) const;
    void RenderTransparentLayer(int layer, float alpha, LayerMask bricks, bool standardObjects) const;
    void Clear(int layers) const;
};

/// A transparent feature on top of the peeling.
class PeelingPass : public RenderingInstructionTransparentDP, public virtual IRenderingInstructionTransparent {
protected:
    virtual LayerMask GetCullingMask() const;
    virtual float LayerAlpha() const { return 1; }
    virtual void FinishLayer(int /*layer*/) const {}
    RenderTargetPtr GetDepthTexture(int layer) const override;

private:
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) final;
};

/// Takes in the selected bricks, except during a transition.
class RenderingInstructionTransparentStep final : public PeelingPass, public IRenderingInstructionTransparentStep {
    LayerMask GetCullingMask() const override;
};

class RenderingInstructionTransparentEop final : public PeelingPass, public IRenderingInstructionTransparentEop {};
class RenderingInstructionTransparentSnapshot final : public PeelingPass,
                                                      public IRenderingInstructionTransparentSnapshot {};

/// Peels the clear ghosts, fades them, and hides them behind the solid ones.
class RenderingInstructionTransparentGhost final : public PeelingPass, public IRenderingInstructionTransparentGhost {
    LayerMask GetCullingMask() const override;
    RenderTargetPtr GetDepthTexture(int layer) const override;
    float LayerAlpha() const override;
    void FinishLayer(int layer) const override;
};

}  // namespace PLIX::ZoruvARO
