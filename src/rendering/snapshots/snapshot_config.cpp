/*
 * Sets a rendering camera up for a snapshot and puts it back afterwards. ApplyTo overwrites
 * settings, features, masks, background and pose, and CameraBackupData carries that state across,
 * so Store has to run before ApplyTo and Apply after the drawing. Optional parts that the
 * configuration leaves empty keep the camera's own values.
 */
#include "rendering/snapshots/snapshot_config.h"

#include <algorithm>

#include "model/scene/scene_brick.h"
#include "rendering/cameras/camera_utils.h"

namespace PLIX::ZoruvARO {

namespace {

Pose PoseOf(const Component& component) {
    return {component.GetTransform().Position(), component.GetTransform().Rotation()};
}

void SetPose(const Component& component, const Pose& pose) {
    component.GetTransform().SetPosition(pose.position);
    component.GetTransform().SetRotation(pose.rotation);
}

}  // namespace

bool SnapshotConfig::Supports(const RenderingCamera& camera) const {
    // typeid looks at the object behind the reference, so a class derived from a listed one does
    // not match. An empty list, unlike a missing one, matches no camera.
    const auto types = SupportedCameraTypes();
    return !types || std::ranges::count(*types, std::type_index(typeid(camera))) > 0;
}

void SnapshotConfig::ApplyTo(RenderingCamera& renderingCamera) {
    Camera& camera = *renderingCamera.LocalCamera;
    // Pose and clear flags are taken before CopyFrom and written back after it, or those of the
    // reference camera would stay in place.
    const Pose pose = PoseOf(camera);
    const ClearFlags clearFlags = camera.clearFlags;
    camera.CopyFrom(*RefCamera);
    SetPose(camera, pose);
    camera.clearFlags = clearFlags;

    renderingCamera.AllowedFeatureSet = renderingCamera.FeatureSet = Features;
    if (OpaqueLayers) renderingCamera.OpaqueMaskOverride = OpaqueLayers;
    if (TransparentLayers) renderingCamera.TransparentMaskOverride = TransparentLayers;
    // The member hides the type of the same name, hence the qualified cast. It assigns just the
    // BackgroundData base of the camera.
    if (BackgroundData) static_cast<ZoruvARO::BackgroundData&>(renderingCamera) = *BackgroundData;
    if (OverrideOrtographic) CameraUtils::SetCameraMode(camera, *OverrideOrtographic);
    // Placing follows the copy and the projection mode, so that a fit or a custom provider works
    // on the final settings.
    Place(camera);
    // Emptied before the call, so the next camera finds no callback, and one that is set during
    // the call is kept.
    if (const auto positioned = std::exchange(OnPositioned, nullptr)) positioned(camera);
}

// None, CreatePerfectFitRT and a mode whose target or provider is missing leave the pose as it
// was.
void SnapshotConfig::Place(Camera& camera) const {
    if (FitMode == SnapshotFitMode::BestFitToExistingRT && FitTarget) {
        CameraUtils::ZoomFit(camera, *FitTarget, PaddingRatio);
    } else if (FitMode == SnapshotFitMode::FollowReferenceCamera) {
        SetPose(camera, PoseOf(*RefCamera));
    } else if (FitMode == SnapshotFitMode::Custom && CustomCameraTransformProvider) {
        CustomCameraTransformProvider(camera);
    }
}

void CameraBackupData::Store(const RenderingCamera& renderingCamera) {
    _pose = PoseOf(renderingCamera);
    _layer = renderingCamera.Owner().layer;
    _settings = *renderingCamera.LocalCamera;
    _activeFeatures = renderingCamera.FeatureSet;
    _allowedFeatures = renderingCamera.AllowedFeatureSet;
    _background = renderingCamera;
    _opaqueMaskOverride = renderingCamera.OpaqueMaskOverride;
    _transparentMaskOverride = renderingCamera.TransparentMaskOverride;
}

void CameraBackupData::Apply(RenderingCamera& renderingCamera) const {
    SetPose(renderingCamera, _pose);
    renderingCamera.Owner().layer = _layer;
    static_cast<CameraSettings&>(*renderingCamera.LocalCamera) = _settings;
    renderingCamera.FeatureSet = _activeFeatures;
    renderingCamera.AllowedFeatureSet = _allowedFeatures;
    static_cast<BackgroundData&>(renderingCamera) = _background;
    // The masks go back even when empty. ApplyTo may have filled them, and skipping an empty one
    // would leave the snapshot's mask on the camera.
    renderingCamera.OpaqueMaskOverride = _opaqueMaskOverride;
    renderingCamera.TransparentMaskOverride = _transparentMaskOverride;
}

Color SnapshotUtils::GetTransparentColor(const SceneObject& brickObject) {
    for (const Ref<SceneBrick>& brick : CameraUtils::VisibleBricks(brickObject)) {
        for (const Ref<Renderer>& renderer : brick->Renderers) {
            const auto material = renderer ? renderer->SharedMaterial() : nullptr;
            // The first material with an alpha below 0.99 decides, so 0.995 still counts as solid.
            // Without such a material the result is Color::Clear.
            if (material && material->MainColor().a < 0.99f) return material->MainColor().WithAlpha(0);
        }
    }
    return Color::Clear;
}

Vector2Int SnapshotUtils::GetDefaultResolution() {
    return Vector2Int(DeviceTier::ScreenWidth(), DeviceTier::ScreenHeight()) /
           (DeviceTier::UseHalfResolution() ? 2 : 1);
}

}  // namespace PLIX::ZoruvARO
