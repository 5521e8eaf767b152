/*
 * Shows and hides the sharing panel through one animator flag and keeps it from reacting while it
 * moves. Init opens it for a device with or without AR, and OnDeinit lowers the flag and finishes
 * after a delay. The choices and the dimmed background both depend on IsMoving.
 */
#include "ar/ar_sharing_panel_controller.h"

#include "ar/ar_manager.h"
#include "builder/zavure_zezorod.h"
#include "frame/ui/routines.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::AR {

void ARSharingPanelController::Init() {
    // A leave still waiting would switch off the blocking panel of the panel just reopened.
    _leaving.Stop();
    ToggleBlockingPanel(true);
    // False until ARManager's check has allowed AR, so a panel opened earlier shows the
    // unsupported form.
    const bool supported = ARManager::DeviceSupportsAR;
    arImage->Owner().SetActive(supported);
    headerText->text = Localized("GUI/SharingPanel/Text1");
    orText->text = Localized("GUI/SharingPanel/Text2");
    quickShareText->text = Localized("GUI/SharingPanel/Text3");
    realWorldText->text = Localized("GUI/SharingPanel/Text4");
    notSupportedText->text = supported ? "" : Localized("GUI/SharingPanel/Text5");

    // Init runs at each opening, and handlers would pile up. Those added before this call are
    // lost.
    buttonSupported->onClick.Clear();
    if (!supported) {
        arButtonAnimator->SetEnabled(false);
        imageAR->sprite = spriteNotSupported;
        buttonSupported->onClick.Add(this, [this] {
            if (popupGUI) popupGUI->ShowPopUpPanel(AR_NOT_SUPPORTED_PANEL, true);
        });
    }
    animSharingPanel->SetBool(ShownAnimID, true);
    // A second tap on the share button would otherwise land on whichever tile is passing under it.
    if (cgChoices) cgChoices->interactable = false;
}

void ARSharingPanelController::OnDeinit(Action onCompleted, bool instant) {
    animSharingPanel->SetBool(ShownAnimID, false);
    Action finish = [this, onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
        ToggleBlockingPanel(false);
    };
    // Drops an earlier leave together with its callback.
    _leaving.Stop();
    if (instant) return finish();
    _leaving = Start(Utils::WaitAndActionCo(_delayOnDeinit, std::move(finish)));
}

bool ARSharingPanelController::IsMoving() const {
    if (_leaving.IsRunning() || animSharingPanel->IsInTransition()) return true;
    // Covers the moment after the flag is raised when no transition has begun yet.
    return animSharingPanel->GetBool(ShownAnimID) && animSharingPanel->CurrentState().tag != IDLE_ANIM_TAG;
}

void ARSharingPanelController::OnLateFrame() {
    if (cgChoices) cgChoices->interactable = !IsMoving();
}

void ARSharingPanelController::OnClickDimmedSharePanel() const {
    if (!IsMoving()) ZavureZezorod::Instance->WardrobeGUI->DisableARSharing(true);
}

}  // namespace PLIX::AB::AR
