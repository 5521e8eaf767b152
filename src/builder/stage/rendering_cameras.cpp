/*
 * Two cameras that work together through the pipeline's mask. The first draws its view and then
 * draws it again with a shader that fills the mask; the second hands that mask to the shaders and
 * draws the figure in passes, opaque first and transparent last. On a low-tier device both stop
 * after the plain render, and the mask is not touched.
 */
#include "builder/stage/rendering_cameras.h"

#include "frame/constants.h"
#include "rendering/pipeline/rendering_pipeline.h"
#include "rendering/rendering_manager.h"

namespace PLIX::AB {

namespace {

/// While one lives, shaders that can clip to the mask do.
struct Clipping {
    // The keyword is global to all shaders, so its life is tied to a scope: leaving by any path
    // switches it off before something else is drawn.
    Clipping() { ShaderGlobals().EnableKeyword("USE_CLIP"); }
    ~Clipping() { ShaderGlobals().DisableKeyword("USE_CLIP"); }
};

// Null when the pipeline uses another kind of target set; SimpleRenderingCamera then skips its
// mask pass.
RenderTargetPtr MaskOf(const RenderingPipeline2& pipeline) {
    const auto* targets = dynamic_cast<const RenderTextureSetDepthPeeling*>(pipeline.GetRenderTextureSet().get());
    return targets ? targets->Mask : nullptr;
}

}  // namespace

void SimpleRenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr&,
                                               const RenderTargetPtr&) {
    LocalCamera->Render();
    const RenderTargetPtr mask = MaskOf(pipeline);
    if (RenderingManager::IsLowTierDevice() || !mask) return;

    if (!_maskIdShader) _maskIdShader = RenderingManager::AssetCache()->GetShader("Unlit/UnlitTextureWriteMaskId");
    // Taken before the mask pass changes the clear flags, the colour and the target, so that it
    // holds the values of the ordinary view.
    const SavedCameraState saved(*LocalCamera);
    // Clearing first keeps marks of an earlier frame from surviving where nothing is drawn now.
    LocalCamera->clearFlags = ClearFlags::SolidColor;
    LocalCamera->backgroundColor = Color::Clear;
    LocalCamera->SetTargetBuffers({mask});
    LocalCamera->RenderWithShader(*_maskIdShader);
}

void AvatarRenderingCamera::RefreshInstructions(RenderingPipeline2& pipeline) {
    _blendInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionBlendAlphaGen>();
    _opaqueInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionOpaqueLiteGen>();
    _transparentInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionTransparent>();
    _ssaoInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionSSAODP>();
    refreshInstructions = false;
}

void AvatarRenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                               const RenderTargetPtr& destination) {
    // Returns before any of the pipeline's instructions is used.
    if (RenderingManager::IsLowTierDevice()) return LocalCamera->Render();

    ShaderGlobals().SetVector(Constants::SHADER_VIEW_SPACE_LIGHT_DIR, RenderingManager::fallbackLight);
    RenderingCamera::RenderWithPipeline(pipeline, source, destination);
    const SavedCameraState saved(*LocalCamera);
    LocalCamera->clearFlags = ClearFlags::SolidColor;
    ShaderGlobals().SetTexture(Constants::SHADER_DP_MARK_TEX, MaskOf(pipeline));

    _opaqueInstruction->SetBackgroundData(backgroundTexture, LocalCamera->backgroundColor, overlayColor);
    {
        // Lasts for the opaque pass only. The ambient occlusion below runs without the keyword,
        // and the transparent pass switches it on again.
        const Clipping clipping;
        _opaqueInstruction->Render(source, destination, *LocalCamera);
    }
    if (_ssaoInstruction && ssaoParameters.IsEnabled) {
        _ssaoInstruction->Configure(ssaoParameters);
        _ssaoInstruction->Render(source, destination, *LocalCamera);
    }

    if (_transparentInstruction) _transparentInstruction->SetRenderStandardObjects(true);
    if (_blendInstruction) _blendInstruction->SetClearOutput(true);
    const Clipping clipping;
    RenderTransparency(pipeline, _transparentInstruction.get(), _blendInstruction.get(), source, destination);
}

}  // namespace PLIX::AB
