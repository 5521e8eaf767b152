#pragma once

#include "rendering/cameras/rendering_camera.h"

namespace PLIX::ZoruvARO {

/// Draws into the pipeline's own targets, and copies a rectangle of that into a snapshot's target with smoothed edges.
/// It keeps the layers of its last snapshot.
class SnapshotCameraBase : public RenderingCamera {
public:
    void RefreshInstructions(RenderingPipeline2& pipeline) override;
    /// Where the last picture is.
    RenderTargetPtr GetSourceRT() const;

protected:
    void OnWake() override;

    void RenderSolid(const RenderTargetPtr& source, const RenderTargetPtr& destination) const;
    void RenderClear(const RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                     const RenderTargetPtr& destination, bool blendBackground) const;
    /// Draws the request's layers, and leaves the picture in GetSourceRT.
    void RenderPicture(RenderingPipeline2& pipeline, const SnapshotData& request);
    void CopyPicture(const SnapshotData& request) const;

    std::shared_ptr<IRenderingInstructionOpaqueSnapshot> _opaqueInstruction;
    std::shared_ptr<IRenderingInstructionTransparentSnapshot> _transparentInstruction;
    std::shared_ptr<IRenderingInstructionBlendAlphaSnapshot> _blendInstruction;
    LayerMask _opaqueMask = 0;
    LayerMask _transparentMask = 0;
};

/// For thumbnails and shared pictures.
class SnapshotRenderingCamera : public SnapshotCameraBase {
public:
    /// Has `uiCamera` draw over the snapshot.
    bool IncludeUI = false;
    Ref<Camera> uiCamera;

    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override;
    void RenderSnapshot(RenderingPipeline2& pipeline, const SnapshotData& request) override;
    void RenderUI(const RenderTargetPtr& target) override;

    void BackupLightData() { _backup = {lightList, ambientSphericalHarmonics, ambientIntensity}; }
    void RestoreLightData() { UseLightData(_backup); }
    void CopyLightData(const RenderingCamera& from) {
        UseLightData({from.lightList, from.ambientSphericalHarmonics, from.ambientIntensity});
    }

protected:
    void OnWake() override;

private:
    struct LightData {
        std::vector<Ref<Light>> lights;
        std::vector<float> harmonics;
        float intensity = 0;
    };

    void UseLightData(const LightData& data);

    Ref<Renderer> _background;
    bool _blendBackground = false;
    LightData _backup;
};

/// Adds ambient occlusion, for pictures of models.
class ModelSnapshotRenderingCamera : public SnapshotCameraBase {
public:
    /// Draws the background data; otherwise the background is clear.
    bool useCustomBackground = false;
    SSAOParameters ssaoParams;

    void RefreshInstructions(RenderingPipeline2& pipeline) override;
    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override;
    void RenderSnapshot(RenderingPipeline2& pipeline, const SnapshotData& request) override;

private:
    std::shared_ptr<IRenderingInstructionSSAODP> _ssaoInstruction;
};

}  // namespace PLIX::ZoruvARO
