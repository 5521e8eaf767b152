/*
 * Sets up a pipeline from its shared targets and the pass classes that carry its interface. The
 * constructor binds the prototypes to the targets at once, because RenderShadowMap runs on them
 * and not on the passes that are handed out later.
 */
#include "rendering/pipeline/rendering_pipeline.h"

#include "frame/rendering/device_tier.h"

namespace PLIX::ZoruvARO {

namespace {

std::shared_ptr<RenderTextureSet> MakeDepthPeelingSet() {
    int width = DeviceTier::ScreenWidth(), height = DeviceTier::ScreenHeight();
    // With landscape enforced, a screen of 1080 by 1920 gets targets of 1920 by 1080.
    if (DeviceTier::EnforceLandscapeRenderTargets && height > width) std::swap(width, height);
    return std::make_shared<RenderTextureSetDepthPeeling>(RenderingPipeline2DepthPeeling::PeeledLayers, width, height);
}

}  // namespace

RenderingPipeline2::RenderingPipeline2(std::shared_ptr<RenderTextureSet> set, std::vector<PassClass> classes)
    : renderTextureSet(std::move(set)), renderingInstructionList(std::move(classes)) {
    for (const PassClass& passClass : renderingInstructionList) passClass.prototype->Initialize(renderTextureSet);
}

RenderingPipeline2DepthPeeling::RenderingPipeline2DepthPeeling()
    : RenderingPipeline2(MakeDepthPeelingSet(),
                         RenderingInstruction::GetSubclasses<IRenderingInstructionDepthPeeling>()) {}

// Asks each prototype in turn. The cast relies on the constructor, which requested classes with
// this interface; a pass without it would make the cast throw.
void RenderingPipeline2DepthPeeling::RenderShadowMap(Camera& shadowCamera, Camera& softShadowCamera,
                                                     SceneObject& basePlane) {
    for (const PassClass& passClass : renderingInstructionList) {
        auto& pass = dynamic_cast<IRenderingInstructionDepthPeeling&>(*passClass.prototype);
        pass.RenderShadowMap(shadowCamera, softShadowCamera, basePlane);
    }
}

RenderingPipeline2Simple::RenderingPipeline2Simple()
    : RenderingPipeline2(std::make_shared<RenderTextureSetSimple>(),
                         RenderingInstruction::GetSubclasses<IRenderingInstructionSimple>()) {}

}  // namespace PLIX::ZoruvARO
