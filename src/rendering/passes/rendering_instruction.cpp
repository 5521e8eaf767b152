/*
 * Holds what the passes share: pointing the camera at targets, drawing layers, and filling or
 * clearing textures. Render stores the camera and hands over to the pass's Draw, and the helpers
 * work on that stored camera. Aim merely records targets and clear flags; a RenderLayers call
 * after it does the clear and the drawing together. Blits name their own target and take no notice
 * of where the camera is aimed.
 */
#include "rendering/passes/rendering_instruction.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "frame/errors.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

using namespace Constants;

void RenderingInstruction::Render(const RenderTargetPtr& source, const RenderTargetPtr& destination, Camera& camera) {
    currentCamera = camera;
    Draw(source, destination);
}

std::shared_ptr<Material> RenderingInstruction::CachedMaterial(const char* shaderName) {
    RenderingAssetCache* cache = RenderingManager::AssetCache();
    if (!cache) throw InvalidOperationError("A pass cannot draw without the rendering manager");
    return cache->GetMaterial(shaderName);
}

void RenderingInstruction::Aim(TargetBuffers buffers, ClearFlags clear, const Color& clearColor) const {
    currentCamera->SetTargetBuffers(std::move(buffers));
    currentCamera->clearFlags = clear;
    // Other flags leave the camera's own colour as it was.
    if (clear == ClearFlags::SolidColor) currentCamera->backgroundColor = clearColor;
}

void RenderingInstruction::RenderLayers(LayerMask layers) const {
    currentCamera->cullingMask = layers;
    currentCamera->Render();
}

void RenderingInstruction::RenderLayers(LayerMask layers, const char* replacementShader, std::string_view tag) const {
    currentCamera->cullingMask = layers;
    currentCamera->RenderWithShader(CachedShader(replacementShader), tag);
}

// A camera rect from -0.25 to 0.5 across gives 0 to 0.5.
Rect RenderingInstruction::Viewport() const { return currentCamera->rect.Intersection(Graphics::WholeArea); }

void RenderingInstruction::ClearTextureDepth(const RenderTargetPtr& texture) const {
    Aim({texture}, ClearFlags::Depth);
    RenderLayers(0);
}

void RenderingInstruction::ClearColorBuffer(const RenderTargetPtr& texture, const Color& color) {
    ShaderProperties& globals = ShaderGlobals();
    // Lets each pixel pass the stencil test and keeps the stencil as it is. The values stay set
    // afterwards, even when the true clear below is taken.
    globals.SetFloat(SHADER_STENCIL_MASK, 0);
    globals.SetFloat(SHADER_STENCIL_OP, float(StencilOperation::Keep));
    globals.SetFloat(SHADER_STENCIL_COMP, float(CompareFunction::Always));
    globals.SetColor(SHADER_COLOR, color);
    // A true clear is far cheaper than a blit, but would take the depth with it.
    if (texture && !texture->HasDepth()) return Graphics::Clear(texture, color);
    Graphics::Blit(nullptr, texture, *CachedMaterial(SN_COLOR_CLEAR), 0);
}

void RenderingInstruction::FillAlpha(const RenderTargetPtr& target, float alpha) {
    // SHADER_ALPHA keeps this value, so a caller that needs another one sets it after this call.
    ShaderGlobals().SetFloat(SHADER_ALPHA, alpha);
    Graphics::Blit(nullptr, target, *CachedMaterial(SN_ADJUST_ALPHA), 0);
}

void RenderingInstruction::FillBackground(const RenderTargetPtr& target, const BackgroundData& background) const {
    const auto fill = CachedMaterial(SN_TEX_CLEAR);
    fill->SetColor(SHADER_BKG_COLOR, background.backgroundColor);
    fill->SetColor(SHADER_COLOR, background.overlayColor);
    Graphics::Blit(background.backgroundTexture, target, *fill, 0, Viewport());
}

void RenderingInstruction::AimAtBackground(const TargetBuffers& buffers, const BackgroundData& background) const {
    // The camera can clear to a plain colour itself. White at alpha 0.25 becomes 0.25 in all four
    // channels.
    if (!background.backgroundTexture)
        return Aim(buffers, ClearFlags::SolidColor, Premultiplied(background.overlayColor));
    FillBackground(buffers.color, background);
    // Clearing colour here would wipe the background just filled in.
    Aim(buffers, ClearFlags::Depth);
}

RenderTargetPtr RenderingInstructionSimple::WorkingImage(const RenderTargetPtr& source,
                                                         const RenderTargetPtr& destination) const {
    // Temp goes before even a given source, so the passes that call this meet in the same image.
    if (Targets().Temp) return Targets().Temp;
    return source ? source : destination ? destination : Graphics::ScreenTarget();
}

}  // namespace PLIX::ZoruvARO
