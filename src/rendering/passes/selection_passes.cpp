/*
 * Draws ghosts and marks the selection, for both pipelines. With depth peeling, the marks go to
 * Mask and the ghosts to Ghost, and the ODR pass joins them with the picture kept in Output. The
 * simple passes borrow the depth of the working image instead; their ghosts are blended into the
 * destination at once, while their marks stay in Main. Targets serve several steps, so the order
 * of draws and blits matters.
 */
#include "rendering/passes/selection_passes.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "rendering/passes/layer_stack.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;
using Manager = RenderingManager;

namespace {

LayerMask SelectionLayers() {
    return Manager::OPAQUE_SELECTION_LAYER.Bit() | Manager::TRANSPARENT_SELECTION_LAYER.Bit();
}

/// What the next drawing of marks stands for.
void MarkAs(bool selected, bool arrow) {
    // Both values are global and hold until the next call, so each drawing of marks sets them
    // first.
    ShaderGlobals().SetFloat(SHADER_SELECTED, selected);
    ShaderGlobals().SetFloat(SHADER_DP_MARK_Y, arrow);
}

}  // namespace

LayerMask IRenderingInstructionOpaqueGhost::GhostLayers() const {
    return Manager::GHOST_LAYER.Bit() | (_includeArrows ? Manager::ARROW_LAYER.Bit() : 0);
}

void RenderingInstructionOpaqueGhost::Draw(const RenderTargetPtr& source, const RenderTargetPtr&) {
    const auto& targets = Targets();
    // The ghosts get Temp2 for their depth, which leaves Depth and Temp whole for the blend to
    // read.
    AimAtBackground({targets.Ghost, targets.Temp2}, _background);
    RenderLayers(GhostLayers());

    ShaderProperties& globals = ShaderGlobals();
    globals.SetTexture(SHADER_DP_MAIN_DEPTH, targets.Depth);
    globals.SetTexture(SHADER_DP_DEPTH0_TEX, targets.Temp);
    globals.SetTexture(SHADER_DP_DEPTH1_TEX, targets.Temp2);
    globals.SetFloat(SHADER_ALPHA, Manager::GhostAlpha());
    // The result ends in Ghost and the destination is not touched; the ODR pass reads it from
    // there.
    Graphics::Blit(source, targets.Ghost, *CachedMaterial(SN_DP_BLEND_GHOSTS), 2);
}

void RenderingInstructionOpaqueGhostS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    const RenderTargetPtr& ghost = Targets().Ghost;
    const RenderTargetPtr image = WorkingImage(source, destination);
    AimAtBackground({ghost}, _background);
    // Carries out the clear that was asked for; otherwise the Aim below would replace it before it
    // happened.
    RenderLayers(0);
    // The background is there for clear ghosts to blend with; alpha says where there is a ghost at all.
    FillAlpha(ghost, 0);

    // The depth is that of the frame so far and must not be cleared, so that bricks can hide
    // ghosts.
    Aim({ghost, image}, ClearFlags::Nothing);
    RenderLayers(Manager::GHOST_TRANSPARENT_LAYER.Bit(), SN_LT_GHOST);
    RenderLayers(GhostLayers() | Manager::GHOST_TRANSPARENT_LAYER.Bit());

    // FillAlpha left this at 0.
    ShaderGlobals().SetFloat(SHADER_ALPHA, Manager::GhostAlpha());
    Graphics::Blit(ghost, destination, *CachedMaterial(SN_LT_BLEND_GHOSTS));
}

void RenderingInstructionOutlineDP::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    ShaderGlobals().SetTexture(SHADER_DP_MAIN_DEPTH, Targets().Depth);
    // The marks add up and test depth in the shader, so the clear bricks' depth in Temp survives for the ghosts.
    Aim({Targets().Mask}, ClearFlags::SolidColor);
    MarkAs(false, true);
    RenderLayers(Manager::ARROW_LAYER.Bit(), SN_DP_TRANSPARENT_OUTLINE);

    // The target stays the same, and a second clear would lose the arrows' marks.
    currentCamera->clearFlags = ClearFlags::Nothing;
    MarkAs(true, false);
    RenderLayers(SelectionLayers(), SN_DP_TRANSPARENT_OUTLINE);
    MarkAs(false, false);
    RenderLayers(Manager::TRANSPARENT_LAYER.Bit(), SN_DP_TRANSPARENT_OUTLINE);
}

void RenderingInstructionOutlineS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    const auto& targets = Targets();
    // Cleared by itself, as the drawing that follows must keep the depth of the working image.
    ClearColorBuffer(targets.Ghost, Color::Clear);
    Aim({targets.Ghost, WorkingImage(source, destination)}, ClearFlags::Nothing);
    // Takes the layers that the camera came with, so it has to run before another RenderLayers
    // changes the mask.
    RenderLayers(currentCamera->cullingMask, SN_LT_STENCIL);

    ShaderGlobals().SetTexture(SHADER_GLOW_STENCIL_TX, targets.Ghost);
    Aim({targets.Main}, ClearFlags::SolidColor, {1, 0, 0, 0});
    MarkAs(true, false);
    RenderLayers(SelectionLayers(), SN_LT_MARK);

    currentCamera->clearFlags = ClearFlags::Nothing;
    MarkAs(false, true);
    ShaderGlobals().SetFloat(SHADER_DP_MARK, 0);
    RenderLayers(Manager::ARROW_LAYER.Bit(), SN_LT_MARK);
}

void RenderingInstructionODRDP::Draw(const RenderTargetPtr&, const RenderTargetPtr& destination) {
    const auto& targets = Targets();
    const auto material = CachedMaterial(SN_ODR_OUTLINE);
    // Set on each Draw, off as well as on, since a cached material may keep the keyword from an
    // earlier use.
    EnableMaterialKeyword(*material, KW_USE_GHOSTS, _ghosts);
    if (_ghosts) {
        auto layers = LayerStack::Peeled(targets, 3);
        layers.push_back(targets.Ghost);
        LayerStack::Bind(*material, layers, targets.DpReflection);
        ShaderGlobals().SetFloat(SHADER_ALPHA, Manager::GhostAlpha());
    }
    PublishOutline(targets.Mask);
    ShaderGlobals().SetTexture(SHADER_MAIN_TEX, targets.Output);
    Graphics::Blit(targets.Output, destination, *material, Graphics::AllPasses, Viewport());
}

}  // namespace PLIX::ZoruvARO
