#pragma once

#include <memory>
#include <vector>

#include "ar/ar_state.h"
#include "engine/ar/ar.h"
#include "engine/core/event.h"
#include "screens/wardrobe/avatar_slot.h"

namespace Kiro {
class Animator;
}

namespace PLIX::AB::AR {

class ARCanvasController;
class ARSharingData;

/// The parent of the avatar's copy. It hovers while it is on, and lands when it is turned off.
class ARAnimatedController final : public Component {
public:
    static constexpr const char* onAnimID = "On";

    Ref<Animator> animator;

    void ToggleAnimState(bool on) const;
    /// For the animation to call at the touch-down.
    void PlaceOnGround() const;
};

/// The root of the AR view, and all that belongs to one session. The flow itself is ARSharingData's.
class ARSharingController final : public Component {
public:
    using ARState = AR::ARState;

    /// One renderer of the copy, in the shape that it had when the copy was made.
    struct RendererData {
        Ref<Transform> meshTransform;
        std::shared_ptr<const Mesh> sharedMesh;
    };

    std::shared_ptr<const ARSharingData> arSharingData;
    Ref<ArOrigin> arCameraRig;
    Ref<ArFeaturePoints> arFeaturePoints;
    Ref<ArAnchorService> anchorService;
    Ref<ArRaycaster> arPlaneRaycaster;
    /// Stands on the surface and is turned; the animated holder below it is scaled.
    Ref<Transform> spawnHolder;
    Ref<ARAnimatedController> animatedHolder;
    Ref<Transform> rotatingArrows;
    Ref<Renderer> imageSpinSpriteRenderer;
    Ref<ARCanvasController> arCanvasController;
    Ref<SceneObject> renderingManagerObject;

    ARState arState = ARState::None;
    bool isLandscape = false;
    Pose hitPose;
    std::vector<ArHit> s_Hits;
    float scaleFactor = 0;
    float shaderRadius = 1, shaderSoftness = 0.05f;
    double nextTimeCheckBounds = 0;
    RoutineHandle changeStateCo, initializeCo, clothToggleCo, imageSpinCo;
    Ref<ArAnchor> refPoint;
    Ref<Transform> ogSpawnHolderParent;
    UI::SlotPtr currentActive;
    Ref<SceneObject> spawnedAvatar;
    Ref<Transform> avatarShadow;
    std::vector<RendererData> renderersData;
    std::shared_ptr<Texture> lastTakenPhoto;
    /// The same photo, in the form in which it goes to the host.
    std::string lastTakenPhotoFile;
    Event<> OnExitAREvent;

    /// The state, a panel or the cover is changing.
    bool IsBusy() const;
    void ExitAR();
    void ToggleShadow(bool on) const;
    /// The figure's own renderers: not its card, its shadow or its prints.
    void CollectAvatarRenderers();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace PLIX::AB::AR
