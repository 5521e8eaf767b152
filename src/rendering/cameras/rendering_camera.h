#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/light.h"
#include "rendering/pipeline/features.h"
#include "rendering/pipeline/rendering_pipeline.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

/// Puts back what passes change on a camera, when it goes out of scope: target, clearing and layers.
class SavedCameraState {
public:
    explicit SavedCameraState(Camera& camera) : _camera(camera), _target(camera.TargetTexture()), _settings(camera) {}
    SavedCameraState(const SavedCameraState&) = delete;
    ~SavedCameraState();

private:
    Ref<Camera> _camera;
    RenderTargetPtr _target;
    CameraSettings _settings;
};

/// Takes over the engine camera on its object: while this is enabled, the manager has it draw through the pipeline.
///
/// A subclass fetches its passes in RefreshInstructions. Its RenderWithPipeline calls the base first, and then drives
/// them with LocalCamera.
class RenderingCamera : public Component, public BackgroundData {
public:
    using BackgroundData = ZoruvARO::BackgroundData;

    static constexpr int MAX_DIRTY_FRAMES = 7;

    int priority = 0;  ///< Lower ones draw first. Read when the camera is enabled.
    /// Nine coefficients. Without them the shaders keep the ambient light that they have: at first, a soft studio's.
    std::vector<float> ambientSphericalHarmonics;
    float ambientIntensity = 1;
    std::vector<Ref<Light>> lightList;  ///< Folded into the harmonics; they give no highlights.
    bool forceDepth = false;            ///< The manager draws at this camera's depth among the engine's cameras.

    Features FeatureSet = Features::None;
    Features AllowedFeatureSet = Features::All;
    std::optional<LayerMask> OpaqueMaskOverride;
    std::optional<LayerMask> TransparentMaskOverride;

    Ref<Camera> LocalCamera;
    RenderTargetPtr PersistentRenderTexture;
    bool BypassRenderingPipeline = false;
    bool Suspended = false;  ///< The manager passes it by.
    bool MustFlipImage = false;

    virtual void Init();
    virtual void CleanUp();

    virtual void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                                    const RenderTargetPtr& destination);
    virtual void RenderSnapshot(RenderingPipeline2& pipeline, const SnapshotData& request);
    virtual void RefreshInstructions(RenderingPipeline2& /*pipeline*/) {}
    virtual void RenderUI(const RenderTargetPtr& /*target*/) {}
    virtual void PrepareShadows() {}
    virtual bool UseCameraData() const { return false; }
    /// True makes the manager draw although it has a cached frame.
    virtual bool HasODRUpdates() { return false; }

    /// For each light, the direction towards it and its intensity.
    virtual std::vector<Vector4> GetLightsData() const;
    virtual void SetLightData();

    virtual std::vector<Ref<SceneBrick>> GetSelectedBricks() const { return {}; }
    virtual Color GetOutlineColor() const { return {0, 1, 0, 1}; }
    const std::vector<Ref<SceneBrick>>& CameraBricksList() const { return cameraBricksList; }
    void SetBricks(std::vector<Ref<SceneBrick>> sceneBricks) { cameraBricksList = std::move(sceneBricks); }

    /// Dirty for the next frames. With `perpetual`, until a call without it has answered each call with it.
    virtual void SetDirty(bool perpetual);
    /// The same, but only for a camera that is clean or about to be.
    virtual void SetDirtyOptional(bool perpetual);
    bool IsDirty() const { return dirtyFrames != 0; }

    /// False, and no change, for a feature that is not allowed.
    bool ToggleFeature(Features feature, bool on);
    bool AllowsFeature(Features feature) const { return HasAll(AllowedFeatureSet, feature); }
    bool HasFeature(Features feature) const { return HasAll(FeatureSet, feature); }

    /// Tells the shaders which part of the screen the camera covers.
    void SetViewport() const;
    bool IsViewportOutsideScreen() const;
    void ClearViewport(const RenderTargetPtr& target, const Color& clearColor) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Peels the clear bricks, and has the blend pass lay them over the solid picture. Either pass may be missing.
    void RenderTransparency(const RenderingPipeline2& pipeline, IRenderingInstructionTransparent* transparent,
                            IRenderingInstructionBlendAlpha* blend, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) const;

    std::vector<Ref<SceneBrick>> cameraBricksList;
    int dirtyFrames = 0;  ///< Frames left; when negative, the number of holds.
    /// Has the passes fetched before the next drawing. That also happens whenever the pipeline has changed.
    bool refreshInstructions = false;

private:
    std::weak_ptr<RenderTextureSet> _passesMadeFor;
};

}  // namespace PLIX::ZoruvARO
