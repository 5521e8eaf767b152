#pragma once

#include "rendering/cameras/rendering_camera.h"

namespace PLIX::ZoruvARO {

/// The main view of a model: solid and clear bricks under one main light, with a soft shadow on the ground.
class GenericRenderingCamera : public RenderingCamera {
public:
    Ref<Light> mainLight;
    /// Clears as the engine camera says, in place of drawing the background data.
    bool useCameraData = false;

    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override;
    void RefreshInstructions(RenderingPipeline2& pipeline) override;
    bool UseCameraData() const override { return useCameraData; }
    std::vector<Vector4> GetLightsData() const override;
    void SetLightData() override;

    /// Fits the shadow to the built model and has it drawn.
    void ActivateShadows();
    /// Only fits it. Does nothing without a main light or a built brick.
    void EnableShadows();
    void DisableShadows() { RenderingManager::ToggleShadows(false); }

protected:
    void OnWake() override;

private:
    bool MainLightIsInHarmonics() const { return mainLight && !RenderingManager::BricksReceiveShadows(); }

    std::shared_ptr<IRenderingInstructionOpaque> _opaqueInstruction;
    std::shared_ptr<IRenderingInstructionTransparent> _transparentInstruction;
    std::shared_ptr<IRenderingInstructionBlendAlpha> _blendInstruction;
    std::shared_ptr<IRenderingInstructionShadow> _shadowInstruction;
};

}  // namespace PLIX::ZoruvARO
