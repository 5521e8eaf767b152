/*
 * Runs the default way of sharing an avatar: pose it, show the picture in a panel, then send
 * outfit and pose. ShareAvatar opens the panel and hands it the actions for confirming, leaving
 * and drawing another pose. The picture comes from a routine, while the upload reports back
 * through a callback that may arrive after the user has moved on. The application state tells that
 * callback how much of the screen is still its to restore. EndShare is the common way back to the
 * wardrobe state.
 */
#include "avatar/figure/avatar.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/tracking_ab.h"
#include "builder/zavure_zezorod.h"
#include "engine/animation/animator.h"
#include "engine/core/console.h"
#include "engine/core/device.h"
#include "frame/enums.h"
#include "frame/errors.h"
#include "screens/wardrobe/share_avatar_panel_controller.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

using State = ZavureZezorodState;

void WardrobeGUI::ShareAvatar(SlotPtr slot) {
    // A revoked account gets no panel: the state returns to the wardrobe and a popup explains why.
    // The interface is locked as the popup goes up, and the action passed along unlocks it.
    if (UserAccountType == UI::UserAccountType::VPC_Revoked) {
        ZavureZezorod::Instance->ChangeAppState(State::WARDROBE);
        return ShowPopup(VPC_REVOKED_ON_SHARE, Lock());
    }
    ZavureZezorod::Instance->ChangeAppState(State::SHARING_DEFAULT);
    const auto randomize = [this, slot](Ref<RawImage> image) {
        TrackingAB::Instance().TrackCustom("Randomize Pose");
        PlaySound(AvatarAudio::CLICK_SOUND);
        TakeSharePicture(slot, image);
    };
    defaultSharingPanelController->ShowPanel(Guarded(this, [this, slot] { ConfirmShare(slot); }),
                                             Guarded(this, &WardrobeGUI::TurnDefaultSharingOff),
                                             Guarded(this, randomize));
    // The last picture may be of another avatar.
    const Ref<RawImage> image = defaultSharingPanelController->AvatarPoseRawImage();
    image->texture = nullptr;
    // Hidden until SetShareAvatarPopupImage has a picture to show.
    image->SetEnabled(false);
    TakeSharePicture(slot, image);
}

void WardrobeGUI::TakeSharePicture(SlotPtr slot, Ref<RawImage> image) {
    // Pressing for another pose twice in a row must not leave two routines writing to the same
    // image; the latest wins.
    _shareSnapCo.Stop();
    _shareSnapCo = Start(SetShareAvatarPopupImage(std::move(slot), image));
}

// The slot comes by value because the routine outlives the call, and a reference could dangle
// after the first wait.
Routine WardrobeGUI::SetShareAvatarPopupImage(SlotPtr slot, Ref<RawImage> image) {
    ZavureZezorod::PoseGenerator->CreateRandomAvatarPose(*slot->Component);
    co_await NextFrame();
    // The figure may have been removed during the frame that the pose was given to take effect.
    if (!slot->AnimatedGO()) co_return;
    image->texture = slot->TakeSnapshot(true, false);
    slot->AnimatedGO()->GetComponent<Animator>()->speed = 1;

    image->SetEnabled(true);
    image->Owner().GetComponent<AspectFitter>()->aspectRatio = ScreenshotCamera::Instance->GetCamera()->Aspect();
    // A screen wider than high, such as 1920 by 1080, enlarges the picture by 1.3; a square one
    // does not.
    const float zoom = Screen().width > Screen().height ? 1.3f : 1;
    image->GetTransform().SetLocalScale({zoom, zoom, 1});
}

std::string WardrobeGUI::GenerateAdditionalShareParams(AvatarPoseGenerator::AvatarPose pose,
                                                       const std::string& expression, int frame,
                                                       const std::string& animation, float time) {
    // The time has up to seven significant digits and no trailing zeros. Expression smile, frame
    // 12, animation wave and time 1.25 give the pose's name followed by _smile_12_wave_1.25.
    return fmt::format("{}_{}_{}_{}_{:.7g}", EnumName(pose), expression, frame, animation, time);
}

void WardrobeGUI::ConfirmShare(SlotPtr slot) {
    TrackingAB::Instance().TrackCustom("Share Avatar");
    // Puts up the busy mark, which stays until controls are set again with the indicator off.
    HideControls(slot, true);

    std::string json = slot->Outfit->GetOutfitJsonForShareAvatar();
    if (json.empty()) {
        Console::Write(
            LogType::Warning,
            "Outfitdraft is null when attempting to share, using OutfitJson instead, TODO Fix at some point");
        json = slot->Outfit->OutfitJson;
    }
    if (json.empty()) {
        // Has to come before the throw, or the sharing state and the busy mark would remain.
        EndShare();
        throw InvalidOperationError("Both OutfitDraft and OutfitJson are null, cannot proceed without json data");
    }

    const AvatarPoseGenerator& pose = *ZavureZezorod::PoseGenerator;
    // Read now, while the generator still describes the pose in the picture; another draw would
    // replace it.
    const std::string parameters = GenerateAdditionalShareParams(pose.targetPose, pose.targetExpression, pose.frameNr,
                                                                 pose.animName, pose.animTime);
    // A completed share is reported to the host and a failed one brings a popup, but a cancelled
    // one passes silently.
    const auto onEnded = [this](EntityStatus status, const EntityPtr&) {
        if (status == EntityStatus::Complete) {
            if (const auto host = ZavureZezorod::Instance->Main()) host->OnABSharedAvatar();
        } else if (status != EntityStatus::Cancelled) {
            ShowPopup(INTERNET_LOSS_WARDROBE_OUTFIT, Lock());
        }
        // The user may have stopped waiting, and be somewhere else by now.
        const bool waiting = !defaultSharingPanelController->Owner().IsActiveSelf();
        if (waiting && ZavureZezorod::AppState == State::SHARING_DEFAULT) EndShare();
        // Or be choosing how to share again, which would leave the busy mark on.
        if (ZavureZezorod::AppState == State::SHARING_AR) SetAvatarControlsState(true, ActiveSlot, false);
    };
    OutfitProcedures::ShareAvatar(json, parameters, Guarded(this, onEnded));
}

void WardrobeGUI::TurnDefaultSharingOff() {
    defaultSharingPanelController->Owner().SetActive(false);
    EndShare();
}

void WardrobeGUI::EndShare() const {
    defaultSharingPanelController->AvatarPoseRawImage()->texture = nullptr;
    ZavureZezorod::Instance->ChangeAppState(State::WARDROBE);
    // Acts on the active slot, and takes the busy mark off along with showing the buttons.
    SetAvatarControlsState(true, ActiveSlot, false);
}

}  // namespace PLIX::AB::UI
