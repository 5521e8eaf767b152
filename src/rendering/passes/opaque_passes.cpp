/*
 * Lays the background of a frame and draws bricks over it. The depth-peeling passes do so in Main
 * and Depth and then publish Depth as a global texture, except the on-top pass, which adds to the
 * picture in the destination. The simple passes draw into the working image, the destination or a
 * target of their own. In the light passes, layers, clear flags and background come from Setup, so
 * one Draw serves all their features.
 */
#include "rendering/passes/opaque_passes.h"

#include "frame/constants.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;
using Manager = RenderingManager;

// The first case that applies wins: a texture, then keeping the old colours, then the camera's own
// clear, then the overlay colour. A suppressed texture falls through to the other three.
void RenderingInstructionOpaqueDP::DrawBackground(const TargetBuffers& buffers) const {
    if (_background.backgroundTexture && !Manager::IsBackgroundSupressed()) {
        AimAtBackground(buffers, _background);
    } else if (_clearDepthTexture) {
        Aim(buffers, ClearFlags::Depth);
    } else if (_useCameraData) {
        Aim(buffers, currentCamera->clearFlags, Premultiplied(currentCamera->backgroundColor));
    } else {
        Aim(buffers, ClearFlags::SolidColor, Premultiplied(_background.overlayColor));
    }
    // Aim only stores settings. Drawing no layers makes the camera carry out the clear now, before
    // the bricks are drawn with ClearFlags::Nothing.
    RenderLayers(0);
}

void RenderingInstructionOpaqueDP::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    const auto& targets = Targets();
    ShaderProperties& globals = ShaderGlobals();
    const TargetBuffers buffers{targets.Main, targets.Depth};
    DrawBackground(buffers);

    const LayerMask selection = Manager::IsInTransition() ? 0 : Manager::OPAQUE_SELECTION_LAYER.Bit();
    // A mask that was set replaces the whole default, so it can bring the selection in even during
    // a transition.
    const LayerMask bricks = _cullingMask.value_or(Manager::OPAQUE_LAYER.Bit() | selection);
    Aim(buffers, ClearFlags::Nothing);
    if (_renderShadows && Manager::BricksReceiveShadows()) {
        globals.SetTexture(SHADER_SHADOW_MAP, targets.ShadowMap);
        globals.SetTexture(SHADER_SHADOW_COLOR, targets.ShadowColor);
        RenderLayers(bricks, SN_OPAQUE_WITH_SHADOWS, "Type");
    } else {
        RenderLayers(bricks);
    }
    // Asks for less than the branch above: the shadow base is drawn even when bricks receive no
    // shadows.
    if (_renderShadows) {
        globals.SetTexture(SHADER_SHADOW_BASE_TEX, targets.ShadowBaseTex1);
        RenderLayers(Manager::SHADOW_BASE_LAYER.Bit());
    }
    globals.SetTexture(SHADER_DP_MAIN_DEPTH, targets.Depth);
}

void RenderingInstructionOpaqueS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    LayerMask layers = Manager::OPAQUE_LAYER.Bit() | Manager::TRANSPARENT_LAYER.Bit();
    if (!Manager::IsInTransition()) {
        layers |= Manager::OPAQUE_SELECTION_LAYER.Bit() | Manager::TRANSPARENT_SELECTION_LAYER.Bit() |
                  Manager::ARROW_LAYER.Bit();
    }
    // A copy, so that the camera's colour does not stick in the pass's settings.
    BackgroundData background = _background;
    if (_useCameraData && !background.backgroundTexture) {
        const bool clearsColor = currentCamera->clearFlags == ClearFlags::SolidColor;
        background.overlayColor = clearsColor ? currentCamera->backgroundColor : Color::Clear;
    }
    // A see-through background keeps what earlier cameras drew; the half-size image holds only the last frame.
    const RenderTargetPtr image = WorkingImage(source, destination);
    // With an overlay alpha of 0.5 and no texture, Temp is cleared to the colour times 0.5, while
    // another image loses just its depth and the colour is not applied.
    if (background.backgroundTexture || background.overlayColor.a >= 1 || image == Targets().Temp) {
        AimAtBackground({image}, background);
    } else {
        Aim({image}, ClearFlags::Depth);
    }
    RenderLayers(layers);
}

void RenderingIntrustionOpaqueOnTopDp::Draw(const RenderTargetPtr&, const RenderTargetPtr& destination) {
    Aim({destination}, ClearFlags::Depth);
    RenderLayers(Manager::TOP_LINE_LAYER.Bit() | Manager::TOP_BILLBOARD_LAYER.Bit());
}

void RenderingInstructionOpaqueLiteDP::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    const auto [layers, clearFlags, background] = Setup();
    const TargetBuffers buffers{Targets().Main, Targets().Depth};
    clearFlags == ClearFlags::SolidColor ? AimAtBackground(buffers, background) : Aim(buffers, clearFlags);
    RenderLayers(layers);
    ShaderGlobals().SetTexture(SHADER_DP_MAIN_DEPTH, buffers.depth);
}

void RenderingInstructionOpaqueLiteS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    const auto [layers, clearFlags, background] = Setup();
    _outputRT = OwnTarget();
    const auto buffers =
        _outputRT ? TargetBuffers{_outputRT} : TargetBuffers{destination, WorkingImage(source, destination)};
    clearFlags == ClearFlags::SolidColor ? AimAtBackground(buffers, background) : Aim(buffers, clearFlags);
    RenderLayers(layers);
    ExtraRender();
}

void RenderingInstructionOpaqueLiteSSnapshot::ExtraRender() {
    ShaderGlobals().SetFloat(SHADER_ALPHA, 1);
    // Runs after the bricks are drawn, so clearing here would wipe the picture.
    Aim({OwnTarget()}, ClearFlags::Nothing);
    RenderLayers(ClearBricks(), SN_ADJUST_ALPHA);
}

}  // namespace PLIX::ZoruvARO
