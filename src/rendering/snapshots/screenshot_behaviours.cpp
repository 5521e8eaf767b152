/*
 * Sets up a camera, a light direction, a crop and layer masks for a screenshot, either of a single
 * model turned to a fixed angle or of the scene from another camera's place. The model variant
 * draws at the screen's aspect and keeps only a centred part of the picture. Its SetupCamera
 * therefore enlarges the view by just what its SetupRect cuts away, and the two must change
 * together.
 */
#include "rendering/snapshots/screenshot_behaviours.h"

#include "engine/core/device.h"
#include "frame/constants.h"
#include "frame/scene/bounds.h"
#include "rendering/cameras/camera_utils.h"
#include "rendering/snapshots/snapshot_config.h"

namespace PLIX::ZoruvARO {

// Writes fixed values, not the ones the camera had before the shot, so a caller that needs those
// must keep them itself.
void ScreenshotBehavior::ResetCamera(Camera& targetCamera) {
    targetCamera.fieldOfView = CameraUtils::SnapshotFieldOfView;
    targetCamera.orthographicSize = 5;
    targetCamera.nearClipPlane = 0.3f;
    targetCamera.farClipPlane = 1000;
    targetCamera.clearFlags = ClearFlags::SolidColor;
    targetCamera.backgroundColor = {49, 77, 121, 0};
    targetCamera.GetTransform().SetPosition({});
    targetCamera.GetTransform().SetRotation({});
}

void ScreenshotBehavior::SetCameraMode(Camera& snapshotCamera, bool orthographic) {
    CameraUtils::SetCameraMode(snapshotCamera, orthographic);
}

RenderTargetPtr ScreenshotBehavior::CreateRenderTexture() {
    const Vector2Int size = SnapshotUtils::GetDefaultResolution();
    auto target = std::make_shared<RenderTarget>(size.x, size.y);
    target->name = TextureName;
    return target;
}

// Orthographic size is half the view's height, and extents are half sizes too. Extents of 4 by 1
// at an aspect of 2 give max(1, 4 / 2) = 2, a view 8 wide and 4 high.
float ScreenshotBehavior::CameraSizeFromBounds(const Bounds& bounds, float cameraAspect) {
    return std::max(bounds.extents.y, bounds.extents.x / cameraAspect);
}

Color ScreenshotBehavior::GetTransparentColor(const SceneObject& brickObject) {
    return SnapshotUtils::GetTransparentColor(brickObject);
}

Ref<SnapshotRenderingCamera> BrickBasedScreenshotBehaviour::SetupCamera(Transform&, Camera& snapshotCamera,
                                                                        Transform& target,
                                                                        Transform& screenshotWidgetTransform,
                                                                        float aspectRatio) {
    SetCameraMode(snapshotCamera, true);
    target.SetParent(screenshotWidgetTransform);
    target.SetLocalPosition({});
    target.SetLocalRotation({});

    // Both turns use the centre measured before the first one. Their order matters, as turning
    // about the right axis first would end in another pose.
    const Vector3 pivot = Utils::GetAABounds<Renderer>(target.Owner()).center;
    target.RotateAround(pivot, Axis::Up, Angle.y);
    target.RotateAround(pivot, Axis::Right, Angle.x);

    // Measured again because the turns change the box. For an aspect of 2 on a 1.6 screen the size
    // grows by 1.25, and SetupRect keeps 0.8 of the height, which is the fitted size again.
    const Bounds bounds = Utils::GetAABounds<Renderer>(target.Owner());
    // For a shape wider than the screen, SetupRect keeps only a band of the view, and the model must fit that.
    snapshotCamera.orthographicSize =
        CameraSizeFromBounds(bounds, aspectRatio) * std::max(aspectRatio / Screen().Aspect(), 1.0f);
    // The centre is in the widget's space but is set as a local position, so the camera must share
    // that space, as a child of the widget does.
    const Vector3 centre = screenshotWidgetTransform.InverseTransformPoint(bounds.center);
    snapshotCamera.GetTransform().SetLocalPosition(centre - Axis::Forward * glm::length(bounds.Size()));
    snapshotCamera.clearFlags = ClearFlags::SolidColor;
    snapshotCamera.backgroundColor = GetTransparentColor(target.Owner());

    const auto camera = snapshotCamera.Owner().GetOrAddComponent<SnapshotRenderingCamera>();
    // Assigning through the base type replaces the background's fields alone, which matters when
    // the component is reused from an earlier shot.
    static_cast<BackgroundData&>(*camera) = {nullptr, Color::White, {1, 0, 1, 0}};
    return camera;
}

// The light must not be null. The direction goes into a shader global, so it outlasts this shot
// until something else writes it.
void BrickBasedScreenshotBehaviour::SetupLight(Ref<Light> lightSource) {
    const Vector3 direction = Inverse(lightSource->GetTransform().Rotation()) * Axis::Forward;
    ShaderGlobals().SetVector(Constants::SHADER_VIEW_SPACE_LIGHT_DIR, {direction, 0});
}

// An aspect of 1 on a 1.6 screen gives a size of (0.625, 1), so x runs from 0.1875 to 0.8125 at
// full height.
Rect BrickBasedScreenshotBehaviour::SetupRect(Camera& camera, float cameraAspect) {
    const float screenAspect = Screen().Aspect();
    camera.aspectOverride = screenAspect;
    const Vector2 size = glm::min(Vector2(cameraAspect / screenAspect, screenAspect / cameraAspect), 1.0f);
    return Rect::FromMinMax((1.0f - size) / 2.0f, (1.0f + size) / 2.0f);
}

// Takes only position and rotation from the other camera, no lens settings, and leaves the model
// where it is.
Ref<SnapshotRenderingCamera> CameraBasedScreenshotBehaviour::SetupCamera(Transform& cameraTransform,
                                                                         Camera& snapshotCamera, Transform&, Transform&,
                                                                         float) {
    SetCameraMode(snapshotCamera, false);
    snapshotCamera.GetTransform().SetPosition(cameraTransform.Position());
    snapshotCamera.GetTransform().SetRotation(cameraTransform.Rotation());
    return snapshotCamera.Owner().GetOrAddComponent<SnapshotRenderingCamera>();
}

// The snapshot layers of the brick-based variant are in neither of these two masks.
LayerMask CameraBasedScreenshotBehaviour::SetupOpaqueMask() {
    return LayerTable::BACKGROUND_LAYER.Bit() | LayerTable::OPAQUE_LAYER.Bit() |
           LayerTable::OPAQUE_SELECTION_LAYER.Bit() | LayerTable::ARROW_LAYER.Bit();
}

LayerMask CameraBasedScreenshotBehaviour::SetupTransparentMask() {
    return LayerTable::TRANSPARENT_LAYER.Bit() | LayerTable::TRANSPARENT_SELECTION_LAYER.Bit();
}

}  // namespace PLIX::ZoruvARO
