/*
 * Draws pictures on request and copies a part of each into the target that the request names. A
 * snapshot stores the request's layers, runs the ordinary drawing with null targets, and then
 * blits from the output of the last pass. The shared base holds the passes and these steps, and
 * the two cameras differ in background, interface and ambient occlusion. Layers and background
 * travel from the request to the drawing in members, so they must be stored before it starts.
 */
#include "rendering/cameras/snapshot_cameras.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"

namespace PLIX::ZoruvARO {

using namespace Constants;

void SnapshotCameraBase::OnWake() {
    RenderingCamera::OnWake();
    // Init marks the new camera as dirty; it needs no LocalCamera itself.
    Init();
}

void SnapshotCameraBase::RefreshInstructions(RenderingPipeline2& pipeline) {
    _blendInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionBlendAlphaSnapshot>();
    _opaqueInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionOpaqueSnapshot>();
    _transparentInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionTransparentSnapshot>();
    if (_blendInstruction) _blendInstruction->UsePipelineRT(true);
}

// The blend pass writes last, so its output is the finished picture. Without one the opaque output
// serves, and before any passes are fetched the result is null.
RenderTargetPtr SnapshotCameraBase::GetSourceRT() const {
    if (_blendInstruction) return _blendInstruction->GetOutputRT();
    return _opaqueInstruction ? _opaqueInstruction->GetOutputRT() : nullptr;
}

void SnapshotCameraBase::RenderSolid(const RenderTargetPtr& source, const RenderTargetPtr& destination) const {
    _opaqueInstruction->SetCullingMask(_opaqueMask);
    _opaqueInstruction->SetLowTierExtraLayers(_transparentMask);
    _opaqueInstruction->Render(source, destination, *LocalCamera);
}

// Either pass may be null here; RenderTransparency then leaves it out.
void SnapshotCameraBase::RenderClear(const RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                     const RenderTargetPtr& destination, bool blendBackground) const {
    if (_transparentInstruction) _transparentInstruction->SetCullingMask(_transparentMask);
    if (_blendInstruction) _blendInstruction->SetBlendBackground(blendBackground);
    RenderTransparency(pipeline, _transparentInstruction.get(), _blendInstruction.get(), source, destination);
}

void SnapshotCameraBase::RenderPicture(RenderingPipeline2& pipeline, const SnapshotData& request) {
    _opaqueMask = request.opaqueMask;
    _transparentMask = request.transparentMask;
    // This call is virtual and reaches the subclass's drawing, which reads both masks through
    // RenderSolid and RenderClear.
    RenderWithPipeline(pipeline, nullptr, nullptr);
}

void SnapshotCameraBase::CopyPicture(const SnapshotData& request) const {
    // The shader gets the two corners of the rectangle, not a corner and a size as in SetViewport.
    ShaderGlobals().SetVector(SHADER_RECT, {request.sourceRect.Min(), request.sourceRect.Max()});
    Graphics::Blit(GetSourceRT(), request.targetTexture, *RenderingManager::AssetCache()->GetMaterial(SN_BLIT_RECT));
}

// These layers hold until the first snapshot replaces them with its own.
void SnapshotRenderingCamera::OnWake() {
    SnapshotCameraBase::OnWake();
    _opaqueMask = RenderingManager::OPAQUE_LAYER.Bit();
    _transparentMask = RenderingManager::TRANSPARENT_LAYER.Bit();
}

void SnapshotRenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                                 const RenderTargetPtr& destination) {
    // Must come first: on the first drawing, or after a pipeline change, it fetches the opaque
    // pass that is used below.
    RenderingCamera::RenderWithPipeline(pipeline, source, destination);
    // The picture comes from the background object's shared material. Without a material or a main
    // texture, backgroundTexture keeps the value it had.
    const auto material = _background ? _background->SharedMaterial() : nullptr;
    if (material && material->HasProperty(SHADER_MAIN_TEX))
        backgroundTexture = material->GetTextureAs<Texture>(SHADER_MAIN_TEX);

    // A background faded out entirely shows nothing of its picture, so one plain pixel gives the same result, and the
    // screen-sized picture is not uploaded again for a thumbnail after it has left the GPU.
    const bool faded = backgroundTexture && overlayColor.a <= 0;
    _opaqueInstruction->SetBackgroundData(faded ? Texture::White() : backgroundTexture, backgroundColor, overlayColor);
    RenderSolid(source, destination);
    RenderClear(pipeline, source, destination, _blendBackground);
}

// The interface is drawn into the finished picture and before the copy; any later, it would be
// missing from the target.
void SnapshotRenderingCamera::RenderSnapshot(RenderingPipeline2& pipeline, const SnapshotData& request) {
    _background = request.background;
    _blendBackground = request.blendBackground;
    RenderPicture(pipeline, request);
    if (IncludeUI) RenderUI(GetSourceRT());
    CopyPicture(request);
}

void SnapshotRenderingCamera::RenderUI(const RenderTargetPtr& target) {
    if (!uiCamera) return;
    const RenderTargetPtr own = uiCamera->TargetTexture();
    uiCamera->SetTargetBuffers({target});
    // Clearing only depth keeps the picture's colours, while its depths can't hide the interface.
    uiCamera->clearFlags = ClearFlags::Depth;
    uiCamera->Render();
    // The camera gets its own target back, so that it doesn't go on drawing into the snapshot.
    uiCamera->SetTargetTexture(own);
}

// Serves both restoring and copying. Restoring without a backup empties the lights and
// coefficients, and SetLightData then leaves the shaders' harmonics untouched.
void SnapshotRenderingCamera::UseLightData(const LightData& data) {
    lightList = data.lights;
    ambientSphericalHarmonics = data.harmonics;
    ambientIntensity = data.intensity;
}

void ModelSnapshotRenderingCamera::RefreshInstructions(RenderingPipeline2& pipeline) {
    SnapshotCameraBase::RefreshInstructions(pipeline);
    _ssaoInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionSSAODP>();
}

void ModelSnapshotRenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                                      const RenderTargetPtr& destination) {
    // Calls RenderingCamera directly, as the shared base has no drawing of its own.
    RenderingCamera::RenderWithPipeline(pipeline, source, destination);
    _opaqueInstruction->SetClearFlags(ClearFlags::SolidColor);
    if (useCustomBackground) {
        _opaqueInstruction->SetBackgroundData(backgroundTexture, backgroundColor, overlayColor);
    } else {
        // A transparent clear colour leaves the picture see-through wherever no brick is drawn.
        _opaqueInstruction->SetClearColor(Color::Clear);
    }
    RenderSolid(source, destination);

    // Occlusion runs after the solid bricks and before the clear ones, so it is worked out without
    // the clear bricks.
    if (_ssaoInstruction && ssaoParams.IsEnabled) {
        _ssaoInstruction->Configure(ssaoParams);
        _ssaoInstruction->Render(source, destination, *LocalCamera);
    }
    RenderClear(pipeline, source, destination, false);

    // A camera that clears only depth must not find the model in Main.
    if (_blendInstruction) Graphics::Clear(pipeline.GetRenderTextureSet()->Main, Color::Clear);
}

void ModelSnapshotRenderingCamera::RenderSnapshot(RenderingPipeline2& pipeline, const SnapshotData& request) {
    // Has the passes fetched anew for every snapshot, even if the pipeline is the same.
    // RenderPicture reaches the base drawing, which acts on the flag and resets it.
    refreshInstructions = true;
    RenderPicture(pipeline, request);
    CopyPicture(request);
}

}  // namespace PLIX::ZoruvARO
