#pragma once

#include "rendering/cameras/rendering_camera.h"

namespace PLIX::AB {

/// Draws its view plainly, and then writes the marks of what it saw into the pipeline's mask. It must come before the
/// avatar's camera, which keeps each figure within the card that has its mark.
class SimpleRenderingCamera final : public RenderingCamera {
public:
    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override;

private:
    std::shared_ptr<Shader> _maskIdShader;
};

/// Draws the figure: solid plastic, ambient occlusion and clear layers, all clipped to the mask. On a low-tier device
/// the engine's camera simply draws, and the stencil does the clipping.
class AvatarRenderingCamera final : public RenderingCamera {
public:
    SSAOParameters ssaoParameters{.BlurFactor = 2.5f};

    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override;
    bool UseCameraData() const override { return true; }
    void RefreshInstructions(RenderingPipeline2& pipeline) override;

private:
    void OnStart() override { refreshInstructions = true; }

    std::shared_ptr<IRenderingInstructionOpaqueLiteGen> _opaqueInstruction;
    std::shared_ptr<IRenderingInstructionSSAODP> _ssaoInstruction;
    std::shared_ptr<IRenderingInstructionTransparent> _transparentInstruction;
    std::shared_ptr<IRenderingInstructionBlendAlphaGen> _blendInstruction;
};

}  // namespace PLIX::AB
