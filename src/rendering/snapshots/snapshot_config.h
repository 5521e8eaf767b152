#pragma once

#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

#include "rendering/cameras/rendering_camera.h"

namespace PLIX::ZoruvARO {

enum class SnapshotFitMode { None, BestFitToExistingRT, CreatePerfectFitRT, FollowReferenceCamera, Custom };

/// Describes a snapshot of all registered cameras. Everything from BackgroundData down reaches the cameras only
/// together with a RefCamera; without one they draw as they are.
class SnapshotConfig {
public:
    RenderTargetPtr TargetTexture;
    Vector2Int TargetTextureSize;  ///< For SnapshotController, like the rectangle that it reads back.
    Rect TargetRect{0, 0, 1, 1};
    Ref<Camera> RefCamera;  ///< Lends its settings, but neither its pose nor its way of clearing.

    std::optional<ZoruvARO::BackgroundData> BackgroundData;
    std::optional<LayerMask> OpaqueLayers;
    std::optional<LayerMask> TransparentLayers;
    ZoruvARO::Features Features = ZoruvARO::Features::All;
    std::optional<bool> OverrideOrtographic;

    SnapshotFitMode FitMode = SnapshotFitMode::None;
    Ref<SceneObject> FitTarget;
    float PaddingRatio = 0;
    std::function<void(Camera&)> CustomCameraTransformProvider;
    /// Called for the first camera that is placed, and then forgotten.
    std::function<void(Camera&)> OnPositioned;

    virtual ~SnapshotConfig() = default;

    /// The exact classes of the cameras that take part; nothing for all.
    virtual std::optional<std::vector<std::type_index>> SupportedCameraTypes() const { return {}; }
    virtual bool HasCullingOverrides() const { return OpaqueLayers || TransparentLayers; }
    virtual void OnApply() {}
    virtual void OnRevert() {}
    virtual void RenderSnapshot() { RenderingManager::RenderSnapshot(*this); }

    void ToggleFeature(ZoruvARO::Features feature, bool on) { Features = Toggled(Features, feature, on); }
    bool Supports(const RenderingCamera& camera) const;
    /// Sets the camera up and places it. Needs a RefCamera.
    void ApplyTo(RenderingCamera& renderingCamera);

private:
    void Place(Camera& camera) const;
};

/// All of a rendering camera that a configuration changes.
class CameraBackupData {
public:
    void Store(const RenderingCamera& renderingCamera);
    void Apply(RenderingCamera& renderingCamera) const;

private:
    Pose _pose;
    int _layer = 0;
    CameraSettings _settings;
    Features _activeFeatures = Features::None;
    Features _allowedFeatures = Features::All;
    BackgroundData _background;
    std::optional<LayerMask> _opaqueMaskOverride;
    std::optional<LayerMask> _transparentMaskOverride;
};

namespace SnapshotUtils {

/// The colour of the first clear piece among the visible bricks, with alpha 0: a background that leaves no fringe.
Color GetTransparentColor(const SceneObject& brickObject);
/// The size of the screen, halved where rendering is.
Vector2Int GetDefaultResolution();

}  // namespace SnapshotUtils

}  // namespace PLIX::ZoruvARO
