#pragma once

#include <string>

#include "rendering/cameras/snapshot_cameras.h"

namespace PLIX::ZoruvARO {

/// How a snapshot camera gets ready for one screenshot. Its user calls SetupLight, CreateRenderTexture, SetupCamera,
/// SetupRect and the two masks, has the manager render, and calls ResetCamera.
class ScreenshotBehavior {
public:
    std::string TextureName;
    bool BlendBackground = false;
    Ref<Renderer> BackgroundRenderer;

    virtual ~ScreenshotBehavior() = default;

    virtual Ref<SnapshotRenderingCamera> SetupCamera(Transform& cameraTransform, Camera& snapshotCamera,
                                                     Transform& target, Transform& screenshotWidgetTransform,
                                                     float aspectRatio) = 0;
    virtual void SetupLight(Ref<Light> lightSource) = 0;
    /// The part of the picture to keep, in 0..1.
    virtual Rect SetupRect(Camera& camera, float cameraAspect) = 0;
    virtual LayerMask SetupOpaqueMask() = 0;
    virtual LayerMask SetupTransparentMask() = 0;

    virtual void ResetCamera(Camera& targetCamera);
    virtual void SetCameraMode(Camera& snapshotCamera, bool orthographic);
    /// Of the size of the screen, halved where rendering is.
    virtual RenderTargetPtr CreateRenderTexture();

    /// The orthographic size at which the box just fits.
    static float CameraSizeFromBounds(const Bounds& bounds, float cameraAspect);
    static Color GetTransparentColor(const SceneObject& brickObject);

protected:
    explicit ScreenshotBehavior(std::string textureName) : TextureName(std::move(textureName)) {}
};

/// Turns a model to a fixed angle and frames it orthographically, on a clear background. The model's bricks must be on
/// the snapshot layers.
class BrickBasedScreenshotBehaviour : public ScreenshotBehavior {
public:
    Vector3 Angle{-30, -30, 0};

    explicit BrickBasedScreenshotBehaviour(std::string textureName) : ScreenshotBehavior(std::move(textureName)) {}

    Ref<SnapshotRenderingCamera> SetupCamera(Transform& cameraTransform, Camera& snapshotCamera, Transform& target,
                                             Transform& screenshotWidgetTransform, float aspectRatio) override;
    void SetupLight(Ref<Light> lightSource) override;
    Rect SetupRect(Camera& camera, float cameraAspect) override;
    LayerMask SetupOpaqueMask() override { return LayerTable::SNAPSHOT_LAYER.Bit(); }
    LayerMask SetupTransparentMask() override { return LayerTable::SNAPSHOT_TRANSPARENT_LAYER.Bit(); }
};

/// Shoots the scene in perspective from where another camera stands.
class CameraBasedScreenshotBehaviour : public ScreenshotBehavior {
public:
    CameraBasedScreenshotBehaviour() : ScreenshotBehavior("CameraBasedScreenshotBehaviourRT") {}

    Ref<SnapshotRenderingCamera> SetupCamera(Transform& cameraTransform, Camera& snapshotCamera, Transform& target,
                                             Transform& screenshotWidgetTransform, float aspectRatio) override;
    void SetupLight(Ref<Light>) override {}
    Rect SetupRect(Camera&, float) override { return {0, 0, 1, 1}; }
    LayerMask SetupOpaqueMask() override;
    LayerMask SetupTransparentMask() override;
};

}  // namespace PLIX::ZoruvARO
