/*
 * Takes a picture of one object into a new render target, with a camera that is enabled just for
 * that. ScreenshotCamera runs the sequence and asks its behaviour for the target, the camera, the
 * rectangle and the layers, so SetBehaviour must come before the first TakeSnapshot. The avatar
 * behaviour answers by copying the stage's main camera.
 */
#include "builder/stage/screenshot_camera.h"

#include "builder/stage/avatar_camera.h"
#include "builder/zavure_zezorod.h"
#include "rendering/cameras/snapshot_cameras.h"
#include "rendering/rendering_manager.h"

namespace PLIX::AB {

AvatarScreenshotBehaviour::AvatarScreenshotBehaviour() {
    TextureName = "AvatarScreenshotBehaviourRT";
    BlendBackground = true;
}

Ref<SnapshotRenderingCamera> AvatarScreenshotBehaviour::SetupCamera(Transform& cameraTransform, Camera& snapshotCamera,
                                                                    Transform&, Transform&, float) {
    const AvatarCamera& view = *ZavureZezorod::AvatarCamera;
    snapshotCamera.CopyFrom(*view.Camera());
    // Set after the copy, so that the caller's rotation is the one that counts.
    snapshotCamera.GetTransform().SetRotation(cameraTransform.Rotation());
    SetCameraMode(snapshotCamera, false);
    BackgroundRenderer = view.BackgroundPlaneMeshRenderer();
    return snapshotCamera.Owner().GetOrAddComponent<SnapshotRenderingCamera>();
}

void AvatarScreenshotBehaviour::SetCameraMode(Camera& snapshotCamera, bool orthographic) {
    snapshotCamera.orthographic = orthographic;
    // An orthographic camera has no use for a field of view, so it is left as it was.
    if (!orthographic) snapshotCamera.fieldOfView = ZavureZezorod::AvatarCamera->Camera()->fieldOfView;
}

void ScreenshotCamera::OnWake() {
    Instance = this;
    cameraSource->SetEnabled(false);
}

std::shared_ptr<RenderTarget> ScreenshotCamera::TakeSnapshot(
    Transform& cameraTransform, Transform& target, float cameraAspect,
    const std::optional<RenderingCamera::BackgroundData>& backgroundData, const Action& onPositioned) {
    Owner().SetActive(true);
    cameraSource->SetEnabled(true);
    _behaviour->SetupLight(lightSource);
    const auto texture = _behaviour->CreateRenderTexture();
    const auto camera = _behaviour->SetupCamera(cameraTransform, *cameraSource, target, GetTransform(), cameraAspect);

    const Vector3 home = target.Position();
    // Only x changes: with the camera at x = 3, a target at (5, 1, 8) stands at (3, 1, 8) for the
    // picture.
    target.SetPosition({cameraTransform.Position().x, home.y, home.z});
    camera->SetEnabled(true);
    const SnapshotData request{.renderingCamera = camera,
                               .targetTexture = texture,
                               .sourceRect = _behaviour->SetupRect(*cameraSource, cameraAspect),
                               .opaqueMask = _behaviour->SetupOpaqueMask(),
                               .transparentMask = _behaviour->SetupTransparentMask(),
                               .blendBackground = _behaviour->BlendBackground,
                               .background = _behaviour->BackgroundRenderer};
    // Runs once the target is in place and before rendering. The request is already filled in, so
    // a later change to the behaviour's masks or background no longer reaches it.
    if (onPositioned) onPositioned();
    // Replaces just the background part of the camera; without an argument the camera keeps what
    // it has.
    if (backgroundData) static_cast<RenderingCamera::BackgroundData&>(*camera) = *backgroundData;
    RenderingManager::RenderSnapshot(request);

    // Everything is put back only after the rendering call, which needs the target in place and
    // the cameras enabled.
    target.SetPosition(home);
    _behaviour->ResetCamera(*cameraSource);
    cameraSource->SetEnabled(false);
    Owner().SetActive(false);
    camera->SetEnabled(false);
    return texture;
}

}  // namespace PLIX::AB
