#pragma once

#include <memory>
#include <vector>

#include "rendering/passes/pass_features.h"
#include "rendering/passes/rendering_instruction.h"

namespace PLIX::ZoruvARO {

/// Makes the passes of one quality level, and owns the targets that they share. Needs the rendering manager.
class RenderingPipeline2 {
public:
    virtual ~RenderingPipeline2() = default;

    /// A new pass of the first class in the catalogue that has this feature; null when this pipeline has none.
    template <std::derived_from<IRenderingInstruction> Feature>
    std::shared_ptr<Feature> GetRenderingInstruction() const {
        for (const auto& [prototype, make] : renderingInstructionList) {
            if (!dynamic_cast<Feature*>(prototype.get())) continue;
            const auto pass = make();
            pass->Initialize(renderTextureSet);
            return std::dynamic_pointer_cast<Feature>(pass);
        }
        return nullptr;
    }

    const std::shared_ptr<RenderTextureSet>& GetRenderTextureSet() const { return renderTextureSet; }
    virtual int GetTransparencyLayers() const { return 0; }
    virtual void RenderShadowMap(Camera& /*shadowCamera*/, Camera& /*softShadowCamera*/, SceneObject& /*basePlane*/) {}
    void Cleanup() { renderTextureSet->Cleanup(); }

protected:
    RenderingPipeline2(std::shared_ptr<RenderTextureSet> set, std::vector<PassClass> classes);

    std::shared_ptr<RenderTextureSet> renderTextureSet;
    std::vector<PassClass> renderingInstructionList;
};

/// For ordinary devices: peeled layers of clear plastic, ambient occlusion and soft shadows.
class RenderingPipeline2DepthPeeling final : public RenderingPipeline2 {
public:
    static constexpr int PeeledLayers = 3;

    RenderingPipeline2DepthPeeling();

    int GetTransparencyLayers() const override { return PeeledLayers; }
    void RenderShadowMap(Camera& shadowCamera, Camera& softShadowCamera, SceneObject& basePlane) override;
};

/// For low-tier devices: clear plastic is sorted and blended in the same pass as the rest.
class RenderingPipeline2Simple final : public RenderingPipeline2 {
public:
    RenderingPipeline2Simple();
};

}  // namespace PLIX::ZoruvARO
