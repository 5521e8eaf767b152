/*
 * Drives an AR session from the user's side: buttons, the Escape key and the per-frame polling all
 * end in a change of state, and the account type decides what a photo leads to. OnInit prepares
 * the canvas and connects the buttons, then OnUpdate does the work that belongs to the
 * controller's arState. That field is None while a change is running, so polling and the back
 * button rest until the new state is in force. The ways out share ExitAR, which stops the running
 * work before the controller announces the end.
 */
#include "ar/ar_sharing_data.h"

#include <algorithm>

#include "ar/ar_canvas_controller.h"
#include "ar/ar_sharing_controller.h"
#include "builder/log_categories.h"
#include "builder/tracking_ab.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/ui/controls.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::AR {

using enum ARState;
using UI::UserAccountType;

namespace {

// Read afresh at each call, so a change of account during the session counts from the next button
// or tracked page on.
UserAccountType Account() { return UI::WardrobeGUI::UserAccountType; }
UI::WardrobeGUI& Wardrobe() { return *ZavureZezorod::Instance->WardrobeGUI; }

}  // namespace

void ARSharingData::TrackPage(std::string_view page) {
    TrackingAB::Instance().TrackNavigation(fmt::format("zavurezezorod:{}_{}", page, EnumName(Account())));
}

void ARSharingData::TrackOnClose(std::string_view page) {
    TrackingAB::Instance().TrackCustom("arclose", fmt::format("{}_{}", page, EnumName(Account())));
}

// The state stays None until the user confirms the warning shown here. Until then OnUpdate looks
// for no surface and ignores Escape.
void ARSharingData::OnInit(Controller& controller) const {
    TrackPage("arstart");
    controller.currentActive = UI::WardrobeGUI::ActiveSlot;
    // Decided once here and used for the rest of the session to pick the layout, the photo's
    // rectangle and the panels.
    controller.isLandscape = Screen().height < Screen().width;
    DisableParticles();
    ActionShaderManipulator::SetGlobalMult();

    ARCanvasController& canvas = *controller.arCanvasController;
    const UI::SlotPtr& profile = UI::WardrobeGUI::ProfileSlot;
    canvas.Init(controller.isLandscape, inFrame, profile ? profile->Snapshot : nullptr);
    WireButtons(controller);
    canvas.SetUpImageRect(actionTakePhoto.GetImageRect(canvas.canvasScaler->ScaleFactor(), controller.isLandscape));
    canvas.FadeBlackPanel(0, [cover = canvas.cgBlackPanel] { Utils::ToggleCanvasGroup(cover, false); });
    Utils::ToggleCanvasGroup(canvas.cgARWarning, true);
    canvas.ToggleGeneralExitButton(false);
    canvas.ToggleBackButton(false);
}

void ARSharingData::WireButtons(Controller& controller) const {
    const ARCanvasController& canvas = *controller.arCanvasController;
    // The buttons are the controller's children, and it holds these settings: no handler outlives what it captures.
    const auto wire = [&](Ref<Button> button, auto action) {
        button->onClick.Add([this, &controller, action] { (this->*action)(controller); });
    };
    // For actions that leave the AR view: the screen fades to black first, so the switch itself is
    // not seen.
    const auto wireBehindCover = [&](Ref<Button> button, auto action) {
        button->onClick.Add([this, &controller, action] { FadeOutAnd(controller, action); });
    };

    canvas.arWarningConfirm->onClick.Add([this, &controller, &canvas] {
        Utils::ToggleCanvasGroup(canvas.cgARWarning, false);
        ChangeARState(controller, LookingForPlacement);
    });
    wire(canvas.backButton, &ARSharingData::OnBackClicked);
    wire(canvas.exitButton, &ARSharingData::OnCancelClicked);
    wire(canvas.exitButtonArWarning, &ARSharingData::OnCancelClicked);
    wireBehindCover(canvas.vpcRevokedInfoOK, &ARSharingData::ExitAR);
    for (const ARLoginPanel& panel : {canvas.playAccLogin, canvas.emailPlusAccLogin}) {
        wire(panel.exitButton, &ARSharingData::OnCancelClicked);
        wireBehindCover(panel.confirmLogin, &ARSharingData::OnConfirmLogin);
        wireBehindCover(panel.confirmSignUp, &ARSharingData::OnConfirmSignUp);
    }

    // The step is a share of the scale range: with the default 0.085, a range of 2 would give
    // steps of 0.17.
    const float step = factorButtonScale * (ActionSpawnAvatar::MAX_SCALE - ActionSpawnAvatar::MIN_SCALE);
    for (const ARLayout& layout : canvas.layouts) {
        layout.readyScale->onClick.Add([this, &controller] { ChangeARState(controller, TakingPhoto); });
        wire(layout.takePhoto, &ARSharingData::OnTakePhoto);
        wire(layout.confirmPhoto, &ARSharingData::OnConfirmPhoto);
        const auto scaleBy = [&](float change) {
            // The slider is captured by value because the handler outlives this pass of the loop.
            // The scale factor is read at the click instead, so that each step starts from the
            // current scale.
            return [&controller, slider = layout.sliderScale, change] {
                slider->SetValue(controller.scaleFactor + change);
            };
        };
        layout.buttonScaleBig->onClick.Add(scaleBy(step));
        layout.buttonScaleSmall->onClick.Add(scaleBy(-step));
    }
}

void ARSharingData::OnUpdate(Controller& controller) const {
    if (controller.arState != None && Input::WasKeyPressed(Key::Escape)) OnBackClicked(controller);
    // Runs before Cast moves hitPose, so the size belongs to the hit of the frame before. It has
    // to precede UpdateShaderPosition, which hands the radius and softness on.
    UpdateGroundShaderRadius(controller);

    ARCanvasController& canvas = *controller.arCanvasController;
    if (controller.arState == LookingForPlacement) {
        ActionShaderManipulator::SetGlobalMult();
        canvas.UpdateAidText();
        // The hit list is read only after Cast has succeeded, since it takes the first entry. A
        // surface too far away is passed over and the search goes on. InitializeARCo begins by
        // leaving this state, which keeps further frames from starting a second countdown.
        if (Cast(controller) && controller.s_Hits.front().distance < actionSpawnAvatar.maxDistSpawn) {
            controller.initializeCo = controller.Start(InitializeARCo(controller, controller.s_Hits.front().distance));
        }
    } else if (controller.arState == PositionSizeAndOrientation) {
        // The figure follows the last hit. When the cast misses, hitPose keeps its value and the
        // figure stays put, while the ground mask is moved away until a surface is found again.
        controller.spawnHolder->SetPosition(controller.hitPose.position);
        UpdateShaderPosition(controller, Cast(controller));
        const std::size_t fingers = Input::Touches().size();
        if (fingers == 1) actionMovingAvatar.RotateSpawn(*controller.spawnHolder);
        // Both layouts' sliders are passed, so portrait and landscape keep the same scale. Three
        // or more fingers do nothing.
        if (fingers == 2) actionMovingAvatar.ScaleSpawn(*canvas.layouts[0].sliderScale, *canvas.layouts[1].sliderScale);
    } else if (controller.arState == TakingPhoto && performUpdateCheckIfCharacterIsInFrame &&
               controller.nextTimeCheckBounds < Time::Now()) {
        // Spaces out a check that goes through the vertices of the figure's parts. With the
        // default 0.15, a check at 10.00 s lets the next one run in the first frame after 10.15 s.
        controller.nextTimeCheckBounds = Time::Now() + rateCheckBounds;
        const bool framed = CheckIfAvatarMeshIsInFrame(controller);
        canvas.SetBorderColors(framed ? inFrame : outOfFrame);
        canvas.ToggleAvatarNotInView(!framed, controller.isLandscape);
    }
    // The shadow stays on the surface while the figure hovers, and under it while it trails the hit.
    if (controller.avatarShadow) controller.avatarShadow->SetPosition(controller.spawnHolder->Position());
}

// Example with the default settings and a curve that returns its input: at distance 1 the share is
// 0.5 and the size 1, which gives radius 0.75 and softness 0.05. Anything nearer than 0.3 counts
// as 0.3 (radius 0.225), anything beyond 2 as 2 (radius 1.5).
void ARSharingData::UpdateGroundShaderRadius(Controller& controller) const {
    const float distance =
        glm::distance(controller.arCameraRig->camera->GetTransform().Position(), controller.hitPose.position);
    const float share = std::clamp(distance, minDistanceClamp, maxDistanceForRadius) / maxDistanceForRadius;
    const float size = scalerCurve.Evaluate(share) * curveScaler;
    controller.shaderRadius = size * distScaler * dotsRadiusFactor;
    controller.shaderSoftness = size * softnessScaler;
    controller.rotatingArrows->SetLocalScale(Vector3(size));
}

bool ARSharingData::CheckIfAvatarMeshIsInFrame(const Controller& controller) const {
    const ARCanvasController& canvas = *controller.arCanvasController;
    const Vector2 size = canvas.Layout(controller.isLandscape).imageTakingPhotoBorder->GetRectTransform().Size();
    // One part that passes is enough. The vertices keep the shape they had when they were
    // collected, but the transform is the current one, so turning, scaling and moving the figure
    // are taken into account. Parts whose transform is gone are skipped, and with no parts at all
    // the answer is false.
    return std::ranges::any_of(controller.renderersData, [&](const Controller::RendererData& part) {
        return part.meshTransform && actionInViewCheck.CheckIfVerticesInView(
                                         part.sharedMesh->Positions(), part.meshTransform->LocalToWorld(),
                                         *controller.arCameraRig->camera, size, canvas.canvasScaler->ScaleFactor());
    });
}

void ARSharingData::OnTakePhoto(Controller& controller) const {
    if (performCheckIfCharacterIsInFrame && !CheckIfAvatarMeshIsInFrame(controller)) {
        return PLIXLogger::LogDebug(ZavureZezorodLogCategories::AR, "Character Not In Frame...");
    }
    // Only the panel differs by account. Each of these states goes through
    // HandlePhotoTakingStates, so the photo is taken before a login too, and the login handlers
    // pass it on.
    switch (Account()) {
        case UserAccountType::None: return;
        case UserAccountType::PlayAccount: return ChangeARState(controller, PlayAccLogin);
        case UserAccountType::Email_Plus: return ChangeARState(controller, EmailPlusLogin);
        case UserAccountType::VPC: return ChangeARState(controller, PhotoTaken);
        case UserAccountType::VPC_Revoked: return ChangeARState(controller, PhotoTakenRevoked);
    }
}

void ARSharingData::FadeOutAnd(Controller& controller, void (ARSharingData::*action)(Controller&) const) const {
    controller.arCanvasController->FadeBlackPanel(1, [this, &controller, action] {
        (this->*action)(controller);
        // The cover goes as soon as the action returns, without a fade. Whatever it should hide
        // must therefore happen within the call, not in a routine started by it.
        Utils::ToggleCanvasGroup(controller.arCanvasController->cgBlackPanel, false);
    });
}

void ARSharingData::OnConfirmPhoto(Controller& controller) const {
    // A revoked account never gets to SharePhoto: the notification's OK button only leaves AR.
    if (Account() == UserAccountType::VPC_Revoked) return ChangeARState(controller, PhotoTakenRevokedNotification);
    FadeOutAnd(controller, &ARSharingData::SharePhoto);
}

void ARSharingData::SharePhoto(Controller& controller) const {
    // Leaving first brings the app back to the WARDROBE state before the wardrobe receives the
    // picture.
    ExitAR(controller);
    if (!controller.lastTakenPhoto) {
        return PLIXLogger::LogDebug(ZavureZezorodLogCategories::AR, "No AR Photo Made to share...");
    }
    Wardrobe().HandleARAvatarShared(controller.lastTakenPhotoFile);
}

void ARSharingData::OnConfirmLogin(Controller& controller) const {
    ExitAR(controller);
    Wardrobe().HandleARPlayableAccLoginSignUp(false, controller.lastTakenPhotoFile);
}

void ARSharingData::OnConfirmSignUp(Controller& controller) const {
    TrackingAB::Instance().TrackCustom("upgradeaccount", EnumName(Account()));
    ExitAR(controller);
    Wardrobe().HandleARPlayableAccLoginSignUp(true, controller.lastTakenPhotoFile);
}

// None also stands for a change under way, so going back is ignored then. The default covers the
// photo panels and the login panels, which return to the camera view for another try; the revoked
// notification is left through its own button instead.
void ARSharingData::OnBackClicked(Controller& controller) const {
    switch (controller.arState) {
        case None:
        case PhotoTakenRevokedNotification: return;
        case LookingForPlacement:
        case PositionSizeAndOrientation: return ExitAR(controller);
        case TakingPhoto: return ChangeARState(controller, PositionSizeAndOrientation);
        default: return ChangeARState(controller, TakingPhoto);
    }
}

// The index is the numeric value of ARState, so a state added or moved there needs the same change
// here. Closing during a change of state is tracked as arstart, because arState is None at that
// moment.
void ARSharingData::OnCancelClicked(Controller& controller) const {
    // By state. The two states of a revoked account are not tracked.
    static constexpr std::string_view pages[] = {
        "arstart", "arlookforsurface",   "arplace",         "artakephoto", "artakenphoto", "",
        "",        "arplayaccountlogin", "aremailpluslogin"};
    if (const std::string_view page = pages[int(controller.arState)]; !page.empty()) TrackOnClose(page);
    ExitAR(controller);
}

void ARSharingData::ExitAR(Controller& controller) const {
    // The order matters. InitializeARCo ends by entering the placement state, so it is stopped
    // before the change to None, or it could replace that change. The copy is removed before the
    // controller raises its exit event.
    controller.initializeCo.Stop();
    ChangeARState(controller, None);
    ActionSpawnAvatar::RemoveCurrentSpawned(controller.spawnedAvatar);
    controller.ExitAR();
}

}  // namespace PLIX::AB::AR
