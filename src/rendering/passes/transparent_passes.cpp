/*
 * Peels clear geometry into one colour target for each layer, where every layer after the first
 * reads the depth of the one before. PeelingPass::Draw walks the layers in rising order and leaves
 * the choice of bricks, the fading, the depth targets and the finishing work to virtual methods.
 * The order cannot change, because depth targets are used again: three layers normally take Temp,
 * DpDepth[1] and Temp.
 */
#include "rendering/passes/transparent_passes.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;
using Manager = RenderingManager;

// Odd layers take DpDepth[1] and even ones after the first DpDepth[0], so a layer never writes the
// depth that it reads.
RenderTargetPtr RenderingInstructionTransparentDP::GetDepthTexture(int layer) const {
    return layer == 0 ? Targets().Temp : Targets().DpDepth.at(layer & 1);
}

// Call it for layer 0 first and then in rising order. Even a single layer needs a set that holds
// two, since at() throws when there is no second target to borrow.
void RenderingInstructionTransparentDP::RenderTransparentLayer(int layer, float alpha, LayerMask bricks,
                                                               bool standardObjects) const {
    const auto& targets = Targets();
    ShaderProperties& globals = ShaderGlobals();
    const LayerMask others = standardObjects ? Manager::DEFAULT_DP_LAYER.Bit() : 0;
    const bool first = layer == 0;
    globals.SetKeyword(KW_USE_SHADOWS, Manager::ReadyToRenderShadows());
    globals.SetTexture(SHADER_OPAQUE_DEPTH, targets.Depth);

    if (first) {
        // The far walls borrow the second layer's targets, which are not needed yet.
        Aim({targets.DpLayer.at(1), targets.DpDepth.at(1)}, ClearFlags::SolidColor);
        RenderLayers(bricks | others, SN_DP_FIRST_LAYER_DEPTH);
        globals.SetTexture(SHADER_DP_NORMAL, targets.DpLayer[1]);
        globals.SetTexture(SHADER_DP_DEPTH0_TEX, targets.DpDepth[1]);
    } else {
        // Layer 2, for instance, reads DpDepth[1], which layer 1 has filled.
        globals.SetTexture(SHADER_DP_PREV_TEX, GetDepthTexture(layer - 1));
    }

    globals.SetFloat(SHADER_ALPHA, alpha);
    globals.SetFloat("_DebugId", float(layer));
    // The first layer alone writes reflections; later ones pass null in that place.
    Aim({targets.DpLayer[layer], GetDepthTexture(layer), first ? targets.DpReflection : nullptr},
        ClearFlags::SolidColor);
    RenderLayers(bricks, first ? SN_DP_FIRST_LAYER : SN_DP_SECOND_LAYER, "Type");
    if (others) {
        // The bricks just drawn must survive, so the standard objects are added without clearing.
        currentCamera->clearFlags = ClearFlags::Nothing;
        RenderLayers(others, first ? SN_DP_FIRST_LAYER_ST : SN_DP_SECOND_LAYER_ST);
    }
}

// The depth targets come from the virtual method, so a derived pass clears its own choice. Layers
// 0 and 2 may share one, which is then cleared twice.
void RenderingInstructionTransparentDP::Clear(int layers) const {
    for (int layer = 0; layer < layers; ++layer) {
        ClearColorBuffer(Targets().DpLayer[layer], Color::Clear);
        ClearTextureDepth(GetDepthTexture(layer));
    }
    ClearColorBuffer(Targets().DpReflection, Color::Clear);
}

// Layer 2 overwrites the first layer's depth in Temp, unless the pass must keep it; then it goes
// to DpDepth[0].
RenderTargetPtr PeelingPass::GetDepthTexture(int layer) const {
    // The layers after the first take two depths in turn, each reading the one before it.
    if (layer > 0 && layer % 2 == 0 && !_keepFirstLayerDepth) return Targets().Temp;
    return RenderingInstructionTransparentDP::GetDepthTexture(layer);
}

LayerMask PeelingPass::GetCullingMask() const { return _cullingMask.value_or(Manager::TRANSPARENT_LAYER.Bit()); }

void PeelingPass::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    // A pass may ask for more layers than the set holds, and the extra ones are dropped.
    const int layers = std::min(_layers, int(Targets().DpLayer.size()));
    for (int layer = 0; layer < layers; ++layer) {
        if (std::exchange(_clearTargets, false)) {
            Clear(layers);
        } else {
            RenderTransparentLayer(layer, LayerAlpha(), GetCullingMask(), _renderStandardObjects);
        }
        FinishLayer(layer);
    }
}

// A mask set from outside replaces the whole default, so a transition then makes no difference.
LayerMask RenderingInstructionTransparentStep::GetCullingMask() const {
    const LayerMask selection = Manager::IsInTransition() ? 0 : Manager::TRANSPARENT_SELECTION_LAYER.Bit();
    return _cullingMask.value_or(Manager::TRANSPARENT_LAYER.Bit() | selection);
}

// Unlike the other peeling passes, this one ignores _cullingMask.
LayerMask RenderingInstructionTransparentGhost::GetCullingMask() const {
    return Manager::GHOST_TRANSPARENT_LAYER.Bit();
}

RenderTargetPtr RenderingInstructionTransparentGhost::GetDepthTexture(int layer) const {
    // Temp still holds the depth of the nearest clear brick that is not a ghost.
    return layer == 0 ? Targets().Temp3 : PeelingPass::GetDepthTexture(layer);
}

float RenderingInstructionTransparentGhost::LayerAlpha() const { return Manager::GhostAlpha(); }

// Works on the layer just peeled: Main is the source of the blit and the layer itself the
// destination, limited to the area that was drawn.
void RenderingInstructionTransparentGhost::FinishLayer(int layer) const {
    const auto& targets = Targets();
    ShaderProperties& globals = ShaderGlobals();
    globals.SetTexture(SHADER_DP_MAIN_DEPTH, targets.Temp2);
    globals.SetTexture(SHADER_DP_DEPTH0_TEX, targets.Temp);
    globals.SetTexture(SHADER_DP_DEPTH1_TEX, GetDepthTexture(layer));
    const RenderTargetPtr& peeled = targets.DpLayer[layer];
    Graphics::Blit(targets.Main, peeled, *CachedMaterial(SN_DP_BLEND_GHOSTS), 2, peeled->DrawnArea());
}

}  // namespace PLIX::ZoruvARO
