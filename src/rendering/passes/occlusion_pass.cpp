/*
 * Darkens the solid picture where its surroundings occlude it. Draw shrinks the depth, computes
 * occlusion from it, blurs that along x and then y, and blends the result with the main picture at
 * full size. The steps hand their results on through two small targets used in turn, so neither
 * their order nor their targets can be changed singly.
 */
#include "rendering/passes/occlusion_pass.h"

#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "rendering/passes/layer_stack.h"

namespace PLIX::ZoruvARO {

using namespace Constants;

void IRenderingInstructionSSAODP::Configure(const SSAOParameters& parameters) {
    _parameters = parameters;
    // Taken from the screen as it is now, so a change of its size calls for another Configure.
    SetTexelSize(1.0f / Screen().Size());
}

void RenderingInstructionSSAODP::Draw(const RenderTargetPtr& source, const RenderTargetPtr&) {
    const auto& targets = Targets();
    ShaderProperties& globals = ShaderGlobals();
    const RenderTarget& small = *targets.DownsampledDepth;
    const float blurStep = _parameters.BlurFactor * (_parameters.UseHalfResolution ? 0.5f : 1);

    // Only where something solid stands, and as far around it as the blur reads.
    const Rect solid = targets.Depth->DrawnArea().Intersection(Viewport());
    // Measured in pixels of the small target: a BlurFactor of 2 at half resolution gives a step of
    // 1 and a margin of 4.
    const Rect blurred = LayerStack::Padded(solid, small, 2 * blurStep + 2);
    // Sets just the main texture; other globals a shader reads must be in place before the call.
    const auto filter = [&](const char* shader, const RenderTargetPtr& from, const RenderTargetPtr& to,
                            const Rect& area) {
        globals.SetTexture(SHADER_MAIN_TEX, from);
        Graphics::Blit(from, to, *CachedMaterial(shader), Graphics::AllPasses, area);
    };

    globals.SetMatrix(SHADER_CAMERA_PROJECTION, currentCamera->ProjectionMatrix());
    globals.SetVector(SHADER_TARGET_RESOLUTION, {targets.Main->Width(), targets.Main->Height(), 0, 0});
    globals.SetVector(SHADER_TEXEL_SIZE, {_texelSize * 2.0f, 0, 0});
    globals.SetTexture(SHADER_DP_MAIN_DEPTH, targets.Depth);
    filter(SN_DOWNSAMPLE_DEPTH, source, targets.DownsampledDepth,
           targets.Depth->IsBlank() ? Rect{} : Graphics::WholeArea);

    // Switched only now, because the downsampling above still reads the full-size depth.
    globals.SetTexture(SHADER_DP_MAIN_DEPTH, targets.DownsampledDepth);
    globals.SetFloat(SHADER_SSAO_STRENGTH, _parameters.Strength);
    globals.SetFloat(SHADER_SSAO_RADIUS, _parameters.Radius);
    globals.SetFloat(SHADER_SSAO_FALLOFF, _parameters.Falloff);
    globals.SetFloat(SHADER_SSAO_AREA, _parameters.Area);
    globals.SetFloat(SHADER_SSAO_DEPTH_FALLOFF, _parameters.DepthFalloff);
    globals.SetTexture(SHADER_RANDOM_TEXTURE, _parameters.RandomTexture);
    filter(SN_SSAO, targets.HalfResTemp, targets.HalfResTemp2, blurred);

    // Each blur offset has one non-zero axis. The second blur ends in HalfResTemp2, where the
    // blend below looks for it.
    globals.SetVector(SHADER_BLUR_OFFSET, {blurStep / float(small.Width()), 0, 0, 0});
    filter(SN_SSAO_BLUR, targets.HalfResTemp2, targets.HalfResTemp, blurred);
    globals.SetVector(SHADER_BLUR_OFFSET, {0, blurStep / float(small.Height()), 0, 0});
    filter(SN_SSAO_BLUR, targets.HalfResTemp, targets.HalfResTemp2, blurred);

    globals.SetTexture(SHADER_SSAO_TEX, targets.Main);
    globals.SetTexture(SHADER_OPAQUE_DEPTH, targets.Depth);
    globals.SetVector(SHADER_TEXEL_SIZE, {_texelSize, 0, 0});
    // The blend reads Main and so cannot write to it as well. DpReflection serves as the
    // go-between and loses what it held there, so reflections have to be drawn after this pass.
    filter(SN_SSAO_UPSAMPLE_BLEND, targets.HalfResTemp2, targets.DpReflection, solid);
    Graphics::Blit(targets.DpReflection, targets.Main, solid);
}

}  // namespace PLIX::ZoruvARO
