/*
 * Draws the ground shadow once as a hard map and then softens it in small steps, passing the
 * picture back and forth between two textures. RenderShadowMap fills the maps, publishes them to
 * the shaders and sets the shared stage counter to -3, which restarts the blur. Draw then moves
 * the counter on towards 12, and the finished shadow lies in ShadowBaseTex1.
 */
#include "rendering/passes/shadow_pass.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;
using Manager = RenderingManager;

namespace {

// The order matters, because the value goes to Blit as the index of the pass in the blur material.
enum BlurPass { Even, Horizontal, Vertical, ByDistance };

struct BlurStage {
    BlurPass pass;
    std::optional<float> radius;
};

// The number of stages must stay even. Stage 0 writes ShadowBaseTex2 and stage 11 writes
// ShadowBaseTex1, so the result ends up in the texture where the blur began.
constexpr BlurStage BlurStages[] = {{Horizontal},    {Vertical},       {Horizontal},     {Vertical},
                                    {ByDistance, 5}, {ByDistance, 13}, {ByDistance, 23}, {ByDistance, 25},
                                    {Even, 5},       {Even, 13},       {Even, 23},       {Even, 25}};
constexpr int StageCount = std::size(BlurStages);
constexpr int FramesBeforeBlurring = 3;

}  // namespace

void RenderingInstructionShadow::PublishShadowCamera(const Camera& shadowCamera) {
    ShaderProperties& globals = ShaderGlobals();
    const float farPlane = shadowCamera.farClipPlane;
    globals.SetVector(SHADER_SHADOW_PROJ_PARAMS, {1, shadowCamera.nearClipPlane, farPlane, 1 / farPlane});
    globals.SetMatrix(SHADER_SHADOW_PROJ, shadowCamera.ProjectionMatrix());
    globals.SetMatrix(SHADER_SHADOW_VIEW, shadowCamera.WorldToCameraMatrix());
}

void RenderingInstructionShadow::RenderShadowMap(Camera& shadowCamera, Camera& softShadowCamera,
                                                 SceneObject& basePlane) {
    const auto& targets = Targets();
    basePlane.SetActive(true);

    currentCamera = shadowCamera;
    Aim({targets.ShadowMap}, ClearFlags::SolidColor, {1, 0, 0, 1});
    RenderLayers(Manager::OPAQUE_LAYER.Bit() | Manager::OPAQUE_SELECTION_LAYER.Bit(), SN_SHADOW_MAP);

    // The colour is cleared by itself, because the next Aim must keep what the opaque bricks left
    // in ShadowMap.
    Graphics::Clear(targets.ShadowColor, Color::White);
    Aim({targets.ShadowColor, targets.ShadowMap}, ClearFlags::Nothing);
    RenderLayers(Manager::TRANSPARENT_LAYER.Bit() | Manager::TRANSPARENT_SELECTION_LAYER.Bit(), SN_SHADOW_COLOR);
    shadowCamera.cullingMask = Layers::Everything;

    ShaderGlobals().SetTexture(SHADER_SHADOW_MAP, targets.ShadowMap);
    ShaderGlobals().SetTexture(SHADER_SHADOW_COLOR, targets.ShadowColor);
    PublishShadowCamera(shadowCamera);
    softShadowCamera.SetTargetBuffers({targets.ShadowBaseTex1});
    softShadowCamera.RenderWithShader(CachedShader(SN_SHADOW_BASE));
    _shadowStage = -FramesBeforeBlurring;
}

void RenderingInstructionShadow::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    if (!_renderShadows) return;
    // With one-shot shadows, a single Draw after a new map goes from -3 through all the stages in
    // 15 rounds. Otherwise it takes one step.
    do {
        SoftenShadow();
    } while (Manager::oneShotShadows && _shadowStage < StageCount);
}

void RenderingInstructionShadow::SoftenShadow() const {
    if (_shadowStage >= StageCount) return;
    const int stage = _shadowStage++;
    if (stage < 0) return;

    const auto& [pass, radius] = BlurStages[stage];
    if (radius) ShaderGlobals().SetFloat(SHADER_BLUR_RADIUS, *radius);
    RenderTargetPtr from = Targets().ShadowBaseTex1, to = Targets().ShadowBaseTex2;
    // Odd stages read what the even stage before them wrote.
    if (stage % 2) std::swap(from, to);
    Graphics::Blit(from, to, *CachedMaterial(SN_SHADOW_BLUR), pass);
}

}  // namespace PLIX::ZoruvARO
