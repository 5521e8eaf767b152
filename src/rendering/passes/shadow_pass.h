#pragma once

#include "rendering/passes/pass_features.h"

namespace PLIX::ZoruvARO {

/// The soft shadow on the ground. RenderShadowMap draws it hard, and each Render then blurs it by one stage, so no
/// frame pays for the whole blur. The pipeline's prototype does the one and a camera's pass the other, which is why
/// the state belongs to the class.
class RenderingInstructionShadow final : public RenderingInstructionDepthPeeling, public IRenderingInstructionShadow {
public:
    /// Negative while it waits to start, and past the last stage when the shadow is soft.
    static int ShadowStage() { return _shadowStage; }
    /// Tells the shaders how to find a world position in this camera's map.
    static void PublishShadowCamera(const Camera& shadowCamera);

    void SetRenderShadows(bool on) override { _renderShadows = on; }
    void RenderShadowMap(Camera& shadowCamera, Camera& softShadowCamera, SceneObject& basePlane) override;

private:
    void Draw(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
    void SoftenShadow() const;

    static inline bool _renderShadows = false;
    static inline int _shadowStage = 0;
};

}  // namespace PLIX::ZoruvARO
