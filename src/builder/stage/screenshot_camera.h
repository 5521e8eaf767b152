#pragma once

#include "rendering/snapshots/screenshot_behaviours.h"

namespace PLIX::AB {

/// Takes the picture that the avatar camera would take, at the size of the screen.
class AvatarScreenshotBehaviour final : public CameraBasedScreenshotBehaviour {
public:
    AvatarScreenshotBehaviour();

    Ref<SnapshotRenderingCamera> SetupCamera(Transform& cameraTransform, Camera& snapshotCamera, Transform& target,
                                             Transform& screenshotWidgetTransform, float aspectRatio) override;
    Rect SetupRect(Camera& camera, float) override { return camera.rect; }
    LayerMask SetupOpaqueMask() override { return LayerTable::OPAQUE_LAYER.Bit(); }
    LayerMask SetupTransparentMask() override { return LayerTable::TRANSPARENT_LAYER.Bit(); }
    void ResetCamera(Camera&) override {}
    void SetCameraMode(Camera& snapshotCamera, bool orthographic) override;
};

/// Renders one object into a new target. Its object is active only while it does.
class ScreenshotCamera final : public Component {
public:
    static inline Ref<ScreenshotCamera> Instance;

    Ref<Camera> cameraSource;
    Ref<Light> lightSource;

    void SetBehaviour(std::shared_ptr<ScreenshotBehavior> behaviour) { _behaviour = std::move(behaviour); }
    Ref<Camera> GetCamera() const { return cameraSource; }
    Ref<Light> LightSource() const { return lightSource; }

    /// The target stands straight in front of the camera for the moment of the picture.
    std::shared_ptr<RenderTarget> TakeSnapshot(
        Transform& cameraTransform, Transform& target, float cameraAspect,
        const std::optional<RenderingCamera::BackgroundData>& backgroundData = {}, const Action& onPositioned = {});

private:
    void OnWake() override;

    std::shared_ptr<ScreenshotBehavior> _behaviour;
};

}  // namespace PLIX::AB
