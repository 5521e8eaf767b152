/*
 * Combines the solid picture with peeled transparent layers, outlines, ghosts and interface
 * layers, and brings the result to its destination. The BlendAlpha passes for depth peeling share
 * Compose; their overrides choose the main picture, the layers, the target and whether the
 * background shows through. Some passes leave their picture in the shared Output target, where a
 * later pass such as the ghost blend reads it. Textures and settings travel to the shaders as
 * global properties, so they must be set before the blit that uses them.
 */
#include "rendering/passes/blend_passes.h"

#include <array>

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "frame/constants.h"
#include "rendering/passes/layer_stack.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;
using Manager = RenderingManager;

namespace {

// Passed to Blit as pass numbers of the SN_EOP_BLEND shader, so the order must match the passes
// there.
enum BlendShaderPass { WithLayers, SolidOnly };

/// What `inner` leaves of `outer`: below it, above it, and to either side.
std::array<Rect, 4> Around(const Rect& inner, const Rect& outer) {
    // The clamps keep the pieces inside `outer` and `high` no lower than `low`, even when `inner`
    // lies outside. The four pieces do not overlap, so no pixel is blended twice. For 0.25..0.75
    // within 0..1 they are two full-width bands and, between them, two blocks 0.25 wide.
    const Vector2 low = glm::clamp(inner.Min(), outer.Min(), outer.Max()),
                  high = glm::clamp(inner.Max(), low, outer.Max());
    return {Rect::FromMinMax(outer.Min(), {outer.Max().x, low.y}), Rect::FromMinMax({outer.x, high.y}, outer.Max()),
            Rect::FromMinMax({outer.x, low.y}, {low.x, high.y}),
            Rect::FromMinMax({high.x, low.y}, {outer.Max().x, high.y})};
}

}  // namespace

std::vector<RenderTargetPtr> RenderingInstructionBlendAlphaDP::GetTransparentLayerTextures() const {
    return LayerStack::Peeled(Targets(), _layers);
}

void RenderingInstructionBlendAlphaDP::EnableKeywords(Material& material) const {
    const bool over = ShouldBlendBackground();
    EnableMaterialKeyword(material, KW_KEEP_ALPHA, true);
    EnableMaterialKeyword(material, KW_BLEND_BACKGROUND, over);
    // With a factor of Zero the result replaces what the target held; otherwise the target shows
    // through by what the alpha leaves.
    material.SetFloat(SHADER_DST_BLEND, float(over ? BlendFactor::OneMinusSrcAlpha : BlendFactor::Zero));
}

// Expects `target` to be cleared already if targetIsClear says so, for that decides how much has
// to be drawn.
void RenderingInstructionBlendAlphaDP::Compose(const RenderTargetPtr& target, bool targetIsClear) const {
    const RenderTargetPtr main = GetMainTexture();
    const auto layers = _useTransparency ? GetTransparentLayerTextures() : std::vector<RenderTargetPtr>();
    const auto material = CachedMaterial(SN_EOP_BLEND);
    ShaderGlobals().SetTexture(SHADER_MAIN_TEX, main);
    ShaderGlobals().SetFloat(SHADER_ALPHA, _alpha);
    LayerStack::Bind(*material, layers, Targets().DpReflection);
    EnableKeywords(*material);

    // Only pixels with clear plastic on them pay for reading the layers, and empty ones are not touched at all.
    const bool mayLeaveEmpty = targetIsClear || ShouldBlendBackground();
    // A target that is neither clear nor blended with still holds old pixels, so the whole
    // viewport must be overwritten, empty parts included.
    const Rect solid = mayLeaveEmpty ? LayerStack::VisibleArea({&main, 1}).Intersection(Viewport()) : Viewport();
    const Rect layered = LayerStack::VisibleArea(layers).Intersection(Viewport());
    Graphics::Blit(main, target, *material, WithLayers, layered);
    // Without layers, `layered` is empty and these pieces make up all of `solid`. Layers reaching
    // beyond the solid picture have been drawn in full by the blit above.
    for (const Rect& rest : Around(layered, solid)) Graphics::Blit(main, target, *material, SolidOnly, rest);
}

void RenderingInstructionBlendAlphaDP::Draw(const RenderTargetPtr&, const RenderTargetPtr& destination) {
    // Kept for GetOutputRT, which thus returns null when the picture went straight to the
    // destination.
    _outputRT = GetOutputTexture();
    const RenderTargetPtr& target = _outputRT ? _outputRT : destination;
    // Output is shared, so it holds some other camera's picture.
    const bool clear = _clearOutput || _outputRT;
    if (clear) ClearColorBuffer(target, Color::Clear);
    Compose(target, clear);
}

// Goes to Compose directly instead of through the base Draw, so GetOutputRT stays null for this
// pass and _clearOutput has no effect.
void RenderingInstructionBlendAlphaEop::Draw(const RenderTargetPtr&, const RenderTargetPtr& destination) {
    const Rect& rect = currentCamera->rect;
    ShaderGlobals().SetVector(SHADER_VIEWPORT, {rect.Min(), rect.Size()});
    const auto sample = Manager::BeginRenderingSample(_useTransparency ? "BlendAlpha-blend" : "BlendAlpha-blit");
    Compose(destination, false);
}

void RenderingInstructionBlendAlphaDPGen::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    RenderingInstructionBlendAlphaDP::Draw(source, destination);
    const RenderTargetPtr& output = Targets().Output;
    // One pixel more on each side than was drawn, to leave room for the smoothed edge.
    Graphics::Blit(output, destination, *CachedMaterial(SN_BLEND_COPY), 0,
                   LayerStack::Padded(output->DrawnArea(), *output, 1));
}

std::vector<RenderTargetPtr> RenderingInstructionBlendAlphaDPGhost::GetTransparentLayerTextures() const {
    auto layers = LayerStack::Peeled(Targets(), _layers);
    // Layers run from the front, so the solid ghosts go last to lie behind the clear ones. They
    // take up one of the four slots that LayerStack::Bind fills, which leaves room for three
    // peeled layers.
    layers.push_back(Targets().Ghost);
    return layers;
}

void RenderingInstructionBlendAlphaS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    const RenderTargetPtr image = WorkingImage(source, destination);
    // A null destination means the screen. If the picture was drawn there already, copying it
    // would be a blit onto itself.
    if (image != (destination ? destination : Graphics::ScreenTarget())) {
        Graphics::Blit(image, destination, *CachedMaterial(SN_BLEND_COPY), 0, Viewport());
    }
    ShaderGlobals().SetFloat(SHADER_ALPHA, 1);
    // Nothing is cleared, because these layers go on top of the picture just brought here.
    Aim({destination}, ClearFlags::Nothing);
    RenderLayers(Manager::EOP_TRANSPARENT_LAYER.Bit() | Manager::EOP_UI_LAYER.Bit(), SN_ADJUST_ALPHA);
}

// Sets globals alone, so call it before the blit that draws the outline. At a thickness of 1.5 the
// published step is three times _texelSize.
void OutlineSettings::PublishOutline(const RenderTargetPtr& marks) const {
    ShaderGlobals().SetColor(SHADER_DP_OUTLINE_COLOR, _outlineColor);
    ShaderGlobals().SetVector(SHADER_TEXEL_SIZE, {_texelSize * _outlineThickness * 2.0f, 0, 0});
    ShaderGlobals().SetTexture(SHADER_DP_MARK_TEX, marks);
}

void RenderingInstructionBlendDP::Draw(const RenderTargetPtr&, const RenderTargetPtr& destination) {
    const auto& targets = Targets();
    const auto material = CachedMaterial(SN_DP_BLEND);
    EnableMaterialKeyword(*material, KW_USE_OUTLINE, _hasOutline);
    PublishOutline(targets.Mask);
    ShaderGlobals().SetTexture(SHADER_MAIN_TEX, targets.Main);
    // A count of 0 makes Bind put black in every slot, so disabled transparency needs no shader of
    // its own.
    LayerStack::Bind(*material, LayerStack::Peeled(targets, _disableTransparency ? 0 : _layers), targets.DpReflection);

    // The picture goes to Output when the ghost pass still has to read it there, or when it is to
    // be kept. A kept picture is also copied on below; with ghosts alone, the destination is left
    // to the ghost pass.
    Graphics::Blit(targets.DpLayer[0], _hasGhost || _cacheOutput ? targets.Output : destination, *material, 0,
                   Viewport());
    if (_cacheOutput) Graphics::Blit(targets.Output, destination, Viewport());
}

void RenderingInstructionBlendS::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    const RenderTargetPtr image = WorkingImage(source, destination);
    if (!_hasOutline) return Graphics::Blit(image, destination);
    PublishOutline(Targets().Main);
    Graphics::Blit(image, destination, *CachedMaterial(SN_LT_OUTLINE));
}

void RenderingInstructionCopyViewport::Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    // The cast tells the two pipelines apart: a depth peeling set offers Output, the other one
    // Temp. An explicit _sourceTexture goes before both.
    const auto* peeling = dynamic_cast<const RenderTextureSetDepthPeeling*>(renderTextureSet.get());
    RenderTargetPtr picture = _sourceTexture ? _sourceTexture : peeling ? peeling->Output : renderTextureSet->Temp;
    // At full size the simple pipeline has drawn straight into the source.
    if (!picture) picture = source;
    if (!picture) return;
    ShaderGlobals().SetTexture(SHADER_MAIN_TEX, picture);
    Graphics::Blit(picture, destination, *CachedMaterial(SN_COPY_RECT), 0);
}

void IRenderingInstructionCopyViewport::UpdateCopyRect(const Rect& rect, const Camera& referenceCamera, bool flip) {
    if (!_mesh) return;
    Vector2 from = glm::clamp(rect.Min(), 0.0f, 1.0f), to = glm::clamp(rect.Max(), 0.0f, 1.0f);
    // Swapping just the v coordinates turns the picture over while the quad keeps its winding.
    if (flip) std::swap(from.y, to.y);
    // Corners in the same order as the texture coordinates below, spanning -1..1 on both axes.
    _mesh->SetPositions({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    _mesh->SetUvs(0, {from, {to.x, from.y}, to, {from.x, to.y}});

    const Transform& eye = referenceCamera.GetTransform();
    // The positions say nothing about a place in the world, so the bounds are laid around the eye
    // and a stretch of view ahead of it. Otherwise culling could drop the quad.
    Bounds bounds = Bounds::FromSize(eye.Position(), Vector3(1));
    for (const float side : {-10.0f, 10.0f}) bounds.Encapsulate(eye.TransformPoint({side, side, 10}));
    _mesh->SetBounds(bounds);
}

void RenderingInstructionUIDP::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    // Clears depth but not colour: the interface is drawn over the finished picture, and older
    // depth cannot hide it.
    Aim({_blendTexture}, ClearFlags::Depth);
    RenderLayers(Manager::ONBOARDING_UI_LAYER.Bit());
}

void RenderingInstructionArrowsDP::Draw(const RenderTargetPtr&, const RenderTargetPtr&) {
    // Keeps the colour and depth of the solid picture, so the arrows are added to it.
    Aim({Targets().Main, Targets().Depth}, ClearFlags::Nothing);
    RenderLayers(Manager::ARROW_LAYER.Bit(), SN_DP_ARROW);
}

}  // namespace PLIX::ZoruvARO
