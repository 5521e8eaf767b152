/*
 * Draws a model in a fixed order of passes: solid bricks, clear bricks with their blend, then the
 * shadow. The base class prepares each drawing and calls back into the overrides here for passes
 * and light data. One main light either shines directly or is folded into the harmonics, depending
 * on whether bricks receive shadows. Fitting the shadow is a separate step that measures the built
 * bricks and hands the result to the rendering manager.
 */
#include "rendering/cameras/generic_rendering_camera.h"

#include "frame/constants.h"
#include "frame/scene/bounds.h"
#include "model/model_generator.h"
#include "model/scene/scene_brick.h"
#include "rendering/lighting/spherical_harmonics_generator.h"
#include "rendering/passes/shadow_pass.h"

namespace PLIX::ZoruvARO {

using Manager = RenderingManager;

void GenericRenderingCamera::OnWake() {
    RenderTextureSet::shadowTexSize = 4096;
    RenderingCamera::OnWake();
}

void GenericRenderingCamera::RefreshInstructions(RenderingPipeline2& pipeline) {
    _blendInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionBlendAlpha>();
    _opaqueInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionOpaque>();
    _transparentInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionTransparent>();
    _shadowInstruction = pipeline.GetRenderingInstruction<IRenderingInstructionShadow>();
}

void GenericRenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                                const RenderTargetPtr& destination) {
    // The base call comes first, since it may fetch the passes used below. The camera state is
    // saved after it and put back when the function ends, whatever the passes have changed.
    RenderingCamera::RenderWithPipeline(pipeline, source, destination);
    const SavedCameraState saved(*LocalCamera);
    const bool shadows = Manager::ReadyToRenderShadows();

    _opaqueInstruction->SetClearDepthTexture(false);
    _opaqueInstruction->SetUseCameraData(UseCameraData());
    if (!UseCameraData()) _opaqueInstruction->SetBackgroundData(backgroundTexture, backgroundColor, overlayColor);
    _opaqueInstruction->SetCullingMask(OpaqueMaskOverride.value_or(Layers::Everything));
    _opaqueInstruction->SetRenderShadows(shadows);
    _opaqueInstruction->Render(source, destination, *LocalCamera);

    // The transparent, blend and shadow passes may be missing. The opaque one is used unchecked,
    // so a pipeline must supply it.
    if (_transparentInstruction) {
        _transparentInstruction->SetCullingMask(TransparentMaskOverride.value_or(Layers::Everything));
        _transparentInstruction->SetRenderStandardObjects(true);
    }
    RenderTransparency(pipeline, _transparentInstruction.get(), _blendInstruction.get(), source, destination);

    if (_shadowInstruction) {
        _shadowInstruction->SetRenderShadows(shadows);
        _shadowInstruction->Render(source, destination, *LocalCamera);
    }
}

// The base's SetLightData reads the lights through this override, which is how the main light gets
// into the harmonics.
std::vector<Vector4> GenericRenderingCamera::GetLightsData() const {
    auto lights = RenderingCamera::GetLightsData();
    if (MainLightIsInHarmonics()) lights.push_back(SphericalHarmonicsGenerator::GetLightData(*mainLight));
    return lights;
}

// Runs the base first, because that resets the light weight to 1 and this may then lower it to 0.
// With fewer than nine ambient coefficients the base computes no harmonics, so the main light
// keeps its weight.
void GenericRenderingCamera::SetLightData() {
    RenderingCamera::SetLightData();
    if (!mainLight) return;

    // Light that the harmonics carry already must not be counted twice.
    const bool counted = MainLightIsInHarmonics() && ambientSphericalHarmonics.size() >= std::tuple_size_v<Harmonics>;
    ShaderGlobals().SetFloat(Constants::SHADER_KEY_LIGHT_WEIGHT, counted ? 0 : 1);

    const Ref<Camera> shadowCamera = Manager::ReadyToRenderShadows() ? Manager::ShadowCamera() : nullptr;
    // While shadows are ready, the shading takes its direction from the shadow camera, so that
    // both agree. Forward points away from the light, hence the minus sign.
    const Transform& source = shadowCamera ? shadowCamera->GetTransform() : mainLight->GetTransform();
    const Vector3 towardsLight = MultiplyVector(LocalCamera->WorldToCameraMatrix(), -source.Forward());
    ShaderGlobals().SetVector(Constants::SHADER_VIEW_SPACE_LIGHT_DIR, {towardsLight, mainLight->intensity});
    if (shadowCamera) RenderingInstructionShadow::PublishShadowCamera(*shadowCamera);
}

void GenericRenderingCamera::ActivateShadows() {
    if (BypassRenderingPipeline) return;
    Manager::SetShadowDirty(false);
    EnableShadows();
    Manager::ToggleShadows(true);
}

void GenericRenderingCamera::EnableShadows() {
    Manager::SetFadeInParams(0.1f, 11);
    std::optional<Bounds> bounds;
    Ref<SceneBrick> first;
    // Entries without an object or a brick are skipped, and so are bricks whose bounds can't be
    // calculated.
    for (const auto& [modelBrick, object] : ModelGenerator::SceneMap()) {
        const auto brick = object ? object->GetComponent<SceneBrick>() : nullptr;
        if (!first) first = brick;
        if (brick && brick->CalculateBounds(false)) BoundsUtils::Include(bounds, brick->GetBrickBounds());
    }
    if (!bounds || !mainLight) return;

    // Bounds exist only if some brick was found, so `first` can't be null here. Its parent may be,
    // and then the root is null too.
    const Ref<Transform> root = first->GetTransform().Parent();
    Manager::SetBricksRoot(root ? &root->Owner() : nullptr);
    // The lowest point of the model becomes the ground. It is set before ShadowPlaneY is read for
    // the fit.
    Manager::SetShadowPlaneHeight(bounds->Min().y);
    Manager::SetShadows(*bounds, mainLight->GetTransform().Forward(), Manager::ShadowPlaneY());
}

}  // namespace PLIX::ZoruvARO
