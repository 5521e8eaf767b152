/*
 * Offers the choice between sharing a plain picture and sharing through AR, and passes on what AR
 * sends back. Where AR is available the share button opens a panel; choosing AR there leads
 * through the camera permission check, a snapshot of the profile slot and a wait of one frame
 * before AR starts. The other two buttons close the panel through DisableARSharing, which also
 * stops a permission check or AR start that is still pending. Pictures and account requests from
 * AR go to the host.
 */
#include "ar/ar_manager.h"
#include "ar/ar_sharing_panel_controller.h"
#include "builder/tracking_ab.h"
#include "builder/zavure_zezorod.h"
#include "engine/device/platform.h"
#include "frame/ui/controls.h"
#include "frame/ui/routines.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

using State = ZavureZezorodState;

void WardrobeGUI::OnShareButtonClicked(SlotPtr slot) {
    if (ZavureZezorod::ARFeatureEnabled && AR::ARManager::DeviceSupportsAR) return ToggleARSharing(true);
    ShareAvatar(std::move(slot));
}

void WardrobeGUI::ToggleARSharing(bool on) {
    // Without this, opening the panel again would add the handlers a second time, and one tap
    // would run them twice.
    for (const auto& button : {enableARShareButton, enableDefaultShareButton, cancelSharing}) button->onClick.Clear();
    Utils::ToggleCanvasGroup(cgSharingPanel, on);
    // Closing passes an empty callback, so DisableARSharing can call this method from its own
    // callback without starting another round.
    if (!on) return arSharingPanelController->OnDeinit({}, true);

    arSharingPanelController->Init();
    const bool supported = AR::ARManager::DeviceSupportsAR;
    ZavureZezorod::Instance->ChangeAppState(supported ? State::SHARING_AR : State::SHARING_DEFAULT);
    enableARShareButton->interactable = supported;
    if (supported) enableARShareButton->onClick.Add(this, &WardrobeGUI::CheckForPermissionAndInitAR);
    enableDefaultShareButton->onClick.Add(this, [this] {
        // ActiveSlot is read at the tap, not when the panel opened. The false below keeps the
        // state from going back to WARDROBE under the share that has just begun.
        ShareAvatar(ActiveSlot);
        DisableARSharing(false);
    });
    cancelSharing->onClick.Add(this, [this] { DisableARSharing(true); });
}

void WardrobeGUI::DisableARSharing(bool changeABState) {
    // The choice has been made: neither a second tap nor a late permission may make another.
    if (!std::exchange(cgSharingPanel->interactable, false)) return;
    _permissionCo.Stop();
    _arEntryCo.Stop();
    const auto finish = [this, changeABState] {
        if (changeABState) ZavureZezorod::Instance->ChangeAppState(State::WARDROBE);
        ToggleARSharing(false);
    };
    arSharingPanelController->OnDeinit(Guarded(this, finish), false);
}

void WardrobeGUI::CheckForPermissionAndInitAR() {
    // Tapped again in the frame before AR starts: it starts once, after this check.
    _arEntryCo.Stop();
    _permissionCo.Stop();
    _permissionCo = Start(cameraPermissions->CheckForCameraPermissions(
        Guarded(this, &WardrobeGUI::InitiateAR), Guarded(this, &WardrobeGUI::DoNoCameraPermissionsPopup)));
}

void WardrobeGUI::InitiateAR() {
    if (ProfileSlot && !ProfileSlot->Snapshot) {
        // A slot out of focus has no figure to photograph, but its thumbnail shows the same.
        if (ProfileSlot->AnimatedGO()) {
            ProfileSlot->TakeSnapshotAndSetItAsThumbnail(true);
        } else {
            // The cast yields null for a texture of another type, and the slot then simply stays
            // without a snapshot.
            ProfileSlot->Snapshot = std::dynamic_pointer_cast<Texture>(ProfileSlot->thumbnailUIElement->texture);
        }
    }
    // The snapshot's frame is drawn apart from AR's first one, which draws the room: together they were the
    // longest frame of entering AR.
    _arEntryCo.Stop();
    _arEntryCo = Start(EnterARNextFrame());
}

Routine WardrobeGUI::EnterARNextFrame() {
    // Until this resumes, DisableARSharing can still stop the routine, so a cancel within that
    // frame leaves AR off.
    co_await NextFrame();
    arManager->ToggleAR(true);
    ToggleARSharing(false);
}

void WardrobeGUI::DoNoCameraPermissionsPopup() const {
    PopupGUI->ShowPopUpPanel(AR_NO_CAMERA_PERMISSION_PANEL, true, {}, {}, TryToReachSettings);
}

void WardrobeGUI::TryToReachSettings() { Platform().permissions->OpenAppSettings(); }

void WardrobeGUI::HandleARAvatarShared(std::string base64Png) {
    const auto deliver = [this, picture = std::move(base64Png)](bool reachable) {
        // Lock() returns the action that releases the lock. As no first action is given, it serves
        // both for closing the popup and for a popup that could not be shown.
        if (!reachable) return ShowPopup(INTERNET_LOSS_WARDROBE_OUTFIT, Lock());
        if (const auto host = ZavureZezorod::Instance->Main()) host->OnARSharedAvatarImage(picture);
        TrackingAB::Instance().TrackCustom("Share Avatar AR");
    };
    ZavureZezorod::Instance->Start(Utils::NetCheckerCo(Guarded(this, deliver)));
}

void WardrobeGUI::HandleARPlayableAccLoginSignUp(bool isSignUp, const std::string& base64Png) const {
    if (const auto host = ZavureZezorod::Instance->Main()) {
        isSignUp ? host->OnARPlayAccountSignUp(base64Png) : host->OnARPlayAccountLoginUp(base64Png);
    }
    AvatarGUI->CloseZavureZezorod(true, true, false);
}

}  // namespace PLIX::AB::UI
