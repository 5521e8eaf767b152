#pragma once

#include "ar/ar_state.h"
#include "ar/photo_actions.h"
#include "ar/placement_actions.h"
#include "engine/math/curve.h"

namespace Kiro {
struct Sprite;
}

namespace PLIX::AB::AR {

/// The flow of an AR session: find a surface, place the avatar, take a photo, and do with it what the account allows.
/// It holds only settings. Each operation works on a session's controller, and each routine runs on it.
class ARSharingData {
public:
    using Controller = ARSharingController;

    static constexpr float durRepositionSpawnHolderOnStateChange = 0.5f;

    ActionInViewCheck actionInViewCheck;
    ActionTakePhoto actionTakePhoto;
    ActionSpawnAvatar actionSpawnAvatar;
    ActionShaderManipulator actionShaderManipulator;
    ActionMovingAvatar actionMovingAvatar;

    bool performCheckIfCharacterIsInFrame = true;
    bool performUpdateCheckIfCharacterIsInFrame = true;
    float rateCheckBounds = 0.15f;
    float wait2InitDur = 0.35f;
    float factorButtonScale = 0.085f;  ///< A scale button's step, as a share of the whole range.
    // How the ground mask grows with its distance from the camera.
    float minDistanceClamp = 0.3f, maxDistanceForRadius = 2;
    float curveScaler = 2, distScaler = 0.25f, dotsRadiusFactor = 3, softnessScaler = 0.05f;
    Curve scalerCurve = Curve::Linear();
    Color particlesCol = Color::White;
    Color inFrame = Color::White, outOfFrame{1, 0, 0, 1};
    std::shared_ptr<Material> psCloudMaterial;
    std::shared_ptr<Sprite> spriteBricklingBig, spriteBricklingSmall, spritePuppetBig, spritePuppetSmall;

    // The session and its buttons: ar_sharing_data.cpp

    void OnInit(Controller& controller) const;
    void OnUpdate(Controller& controller) const;
    void OnTakePhoto(Controller& controller) const;
    void OnConfirmPhoto(Controller& controller) const;
    void OnConfirmLogin(Controller& controller) const;
    void OnConfirmSignUp(Controller& controller) const;
    void OnBackClicked(Controller& controller) const;
    void OnCancelClicked(Controller& controller) const;
    void ExitAR(Controller& controller) const;
    bool CheckIfAvatarMeshIsInFrame(const Controller& controller) const;

    // The states: ar_sharing_states.cpp

    /// Abandons a change that is under way.
    void ChangeARState(Controller& controller, ARState state) const;
    /// Looks for a surface under the middle of the view. A miss leaves `hitPose` as it is.
    static bool Cast(Controller& controller);

private:
    void WireButtons(Controller& controller) const;
    /// Runs the action once the screen is black.
    void FadeOutAnd(Controller& controller, void (ARSharingData::*action)(Controller&) const) const;
    void SharePhoto(Controller& controller) const;
    void UpdateGroundShaderRadius(Controller& controller) const;
    /// Tracks the user's arrival at a page of the session, or their closing it there.
    static void TrackPage(std::string_view page);
    static void TrackOnClose(std::string_view page);

    Routine InitializeARCo(Ref<Controller> controller, float castDist) const;
    static void ApplyScale2Sliders(Controller& controller, float initScale);
    Routine ChangeARStateCo(Ref<Controller> controller, ARState newState) const;
    Routine EnterPlacement(Ref<Controller> controller) const;
    Routine EnterTakingPhoto(Ref<Controller> controller) const;
    Routine HandlePhotoTakingStates(Ref<Controller> controller) const;
    void OnSpawned(Controller& controller) const;
    static RoutineHandle ToggleImageSpin(Controller& controller, bool on, float speedMod = 1);
    static Routine ToggleImageSpinCo(Ref<Controller> controller, bool on, float speedMod);
    static void UpdateShaderPosition(const Controller& controller, bool hasHit);
    void DisableParticles() const { ActionShaderManipulator::SetMaterialTintColor(*psCloudMaterial, Color::Clear); }
};

}  // namespace PLIX::AB::AR
