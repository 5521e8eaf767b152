/*
 * Ties the screens together: it lays out the title bar and the areas below it, locks the interface
 * during longer work, and decides what going back means in each application state. Leaving the
 * item editor is the longest path: FinishEditing saves a changed outfit, and
 * ReturnToWardrobeRoutine then moves the camera and wakes the wardrobe again. The action from
 * LockAndHandler is passed along that path and run at its very end, so input stays off until the
 * wardrobe is ready. Title and back button follow the state through AppStateChangedHandler.
 */
#include "screens/zavure_zezorod_gui.h"

#include "assets/entities/request_operator.h"
#include "avatar/figure/avatar.h"
#include "builder/log_categories.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "builder/tracking_ab.h"
#include "engine/device/platform.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/ui/screen.h"
#include "screens/picker/item_gui.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

using State = ZavureZezorodState;

void ZavureZezorodGUI::Setup(const std::shared_ptr<Texture>& loadingImage) {
    SetTitle("NavigationBar");
    PopupGUI->LocalizePanels("GUI/");
    PlaceScreenAreas();

    // Must be known before the wardrobe is set up below, which derives its input scale from it.
    Device = GetDeviceType();
    const bool phone = Device == DeviceType::PHONE;
    if (phone) {
        RectTransform& full = *WardrobeGUI->WardrobeFullRect;
        // On a phone the wardrobe takes the full width and keeps its vertical anchors.
        full.Stretch({}, {0, full.AnchorMin().y}, {1, full.AnchorMax().y});
    }
    // Phones stay in upright portrait; other devices turn between the two landscape positions.
    Screen().autorotateToPortrait = phone;
    Screen().autorotateToPortraitUpsideDown = false;
    Screen().autorotateToLandscapeLeft = Screen().autorotateToLandscapeRight = !phone;

    if (loadingImage) LoadingViewAvatarImage->texture = loadingImage;
    if (const auto fitter = LoadingViewAvatarImage->Owner().GetComponent<AspectFitter>(); fitter && loadingImage) {
        fitter->aspectRatio = float(loadingImage->Width()) / float(loadingImage->Height());
    }
    WardrobeGUI->SetupWardrobe();
    ItemGUI->Setup(Device);
}

void ZavureZezorodGUI::PlaceScreenAreas() const {
    const Vector2 screen = Screen().Size();
    const float margin = safeAreaPercentageForTablets * screen.y;
    Rect safe = Platform().window->SafeArea();
    // If the safe area begins lower than the margin, a full-width area with that margin at top and
    // bottom replaces it. On a screen 1000 high with a share of 0.02, that leaves 20 to 980.
    if (safe.Min().y < margin) safe = {0, margin, screen.x, screen.y - 2 * margin};

    const float titleTop = Utils::GetSafeArea(safe).second.y - 0.002f;
    // The bar's height is divided by that of the screen because anchors are shares of it.
    const float titleBottom = titleTop - UI::WardrobeGUI::NavigationBarHeight / screen.y;
    // Each area reaches a unit under the one above it, so that no seam shows.
    StatusBarRectT->Stretch({}, {0, titleTop}, {1, 1});
    NavigationBarRectT->Stretch({.top = -1}, {0, titleBottom}, {1, titleTop});
    for (const auto& area : {ItemGUIRectT, WardrobeFullRectT, ShareAvatarPanelRectT}) {
        area->SetAnchorMax({1, titleBottom});
        area->SetOffsetMax({0, area == WardrobeFullRectT ? 0 : 1});
    }
}

void ZavureZezorodGUI::Init() {
    ZavureZezorod::Instance->OnAppStateChanged.Add(this, &ZavureZezorodGUI::AppStateChangedHandler);
    SetInteractableCanvasGroups(true, true, true);
}

void ZavureZezorodGUI::OnFrame() {
    // Escape first dismisses a popup, and acts as the back button only if there was none to
    // discard.
    if (Input::WasKeyPressed(Key::Escape) && !PopupGUI->DiscardPopup()) DoneButtonHandler();
}

// Locks at once and returns the action that undoes the same parts. InterfaceLock is a plain flag
// and not a count, so locks do not nest: the first action to run unlocks for everyone.
Action ZavureZezorodGUI::LockAndHandler(bool showMainLoadingIndicator, bool lockCanvases) {
    if (showMainLoadingIndicator) MainLoadingIndicator->SetActive(true);
    InterfaceLock = true;
    if (lockCanvases) SetInteractableCanvasGroups(false, false, false);
    return Guarded(this, [=, this] {
        InterfaceLock = false;
        if (showMainLoadingIndicator) MainLoadingIndicator->SetActive(false);
        if (lockCanvases) SetInteractableCanvasGroups(true, true, true);
    });
}

// The first argument covers the main, item and world canvases; wardrobe and header are set
// separately.
void ZavureZezorodGUI::SetInteractableCanvasGroups(bool state, bool enableWardrobe, bool enableTopBar) const {
    MainCanvasGroup->interactable = ItemCanvasGroup->interactable = WorldCanvasGroup->interactable = state;
    HeaderCanvasGroup->interactable = enableTopBar;
    WardrobeCanvasGroup->interactable = enableWardrobe;
}

void ZavureZezorodGUI::ChangeCanvasAlpha(float alpha) const {
    MainCanvasGroup->alpha = WardrobeCanvasGroup->alpha = alpha;
}

void ZavureZezorodGUI::DoneButtonHandler() {
    PLIXLogger::LogDebug(ZavureZezorodLogCategories::GENERIC, "State: {0}", EnumName(ZavureZezorod::AppState));
    // Ignored during a lock, which includes a drag of the wardrobe row and a return already under
    // way.
    if (InterfaceLock) return;
    switch (ZavureZezorod::AppState) {
        case State::ITEM_EDITTING: return FinishEditing();
        case State::SHARING_DEFAULT: return WardrobeGUI->TurnDefaultSharingOff();
        case State::SHARING_AR: return WardrobeGUI->DisableARSharing(true);
        default: return CloseZavureZezorod(true, true, true);
    }
}

void ZavureZezorodGUI::FinishEditing() {
    PlaySound(AvatarAudio::CLICK_SOUND);
    TrackingAB::Instance().TrackNavigation("zavurezezorod");
    RequestOperator::Instance().StopDownloads();

    // An outfit equal to the one stored for the session needs no saving, so the return starts
    // directly, without the loading indicator.
    if (UI::WardrobeGUI::ActiveSlot->Component->MakeOutfitJsonFromAvatarProperties() == StoredSessionOutfitJson) {
        Start(ReturnToWardrobeRoutine(LockAndHandler(false, true)));
        return;
    }
    const Action unlock = LockAndHandler(true, true);
    // Runs when the popup about the failed save is dropped. The outfit is marked through
    // OnFailUpdateAvatar before the return begins.
    const Action keepUnsaved = Guarded(this, [this, unlock] {
        WardrobeGUI->OnFailUpdateAvatar();
        ReturnToWardrobe(unlock);
    });
    WardrobeGUI->OnFinishEditAvatar(Guarded(this, [=, this](EntityStatus status, const EntityPtr&) {
        // Only the indicator goes now. The lock holds on through the popup or the camera's return,
        // until unlock runs.
        MainLoadingIndicator->SetActive(false);
        if (status == EntityStatus::Complete) return ReturnToWardrobe(unlock);
        AvatarCamera->SetCameraTransformation();
        // Even with no popup to say so, the outfit must not pass for saved.
        PopupGUI->ShowPopUpPanel(INTERNET_LOSS_FINISHED_EDIT, true, keepUnsaved);
    }));
}

// The slide is stopped in any case, so that it does not go on to activate a slot during closing.
void ZavureZezorodGUI::CloseZavureZezorod(bool stopDownloads, bool callBuilderClose, bool notifyParentApp) const {
    WardrobeGUI->StopAvatarSlideSelectionRoutine();
    if (stopDownloads) RequestOperator::Instance().StopDownloads();
    if (callBuilderClose) ZavureZezorod::Instance->CloseZavureZezorod(true, notifyParentApp);
}

void ZavureZezorodGUI::ReturnToWardrobe(Action unlock) {
    WardrobeGUI->ReSetSideAvatars();
    AvatarCamera->SetCameraTransformation();
    AvatarCamera->RepositionAuxiliaryCameras();
    AvatarCamera->ReSetStartRoutineParameters();
    Start(ReturnToWardrobeRoutine(std::move(unlock)));
}

Routine ZavureZezorodGUI::ReturnToWardrobeRoutine(Action unlock) {
    ItemGUI->ToggleActive(false);
    // Not awaited: the windows close while the camera travels, and only the camera holds up the
    // steps below.
    Start(ItemGUI->HideItemGUIWindows());
    co_await Start(AvatarCamera->ReturnToWardrobeRoutine());

    ZavureZezorod::UnloadUnusedAvatarResources();
    WardrobeGUI->ToggleActive(true);
    WardrobeGUI->WardrobeFullRect->Owner().GetComponent<CanvasGroup>()->blocksPointer = true;
    WardrobeGUI->ChangeActiveAvatar(UI::WardrobeGUI::ActiveSlot);
    AvatarCamera->SetEnabled(false);
    // Comes last, as unlocking earlier would let input reach a wardrobe that is not yet active.
    if (unlock) unlock();
}

void ZavureZezorodGUI::AppStateChangedHandler(State state) const {
    const bool sharing = state == State::SHARING_DEFAULT || state == State::SHARING_AR;
    // The state NONE leaves the title as it is.
    if (state != State::NONE) SetTitle(sharing ? "ShareAvatarPanel/Text1" : "NavigationBar");
    // Relies on the order of the enumerators: states before WARDROBE show no back button.
    // SHARING_AR hides it too, though Escape still reaches DoneButtonHandler there.
    ToggleBackButton(state >= State::WARDROBE && state != State::SHARING_AR);
}

void ZavureZezorodGUI::SetTitle(const std::string& key) const {
    TopBarTextT->Owner().GetComponent<Label>()->text = Localized("GUI/" + key);
}

void ZavureZezorodGUI::ToggleBackButton(bool shown) const { DoneButton->Owner().SetActive(shown); }

void ZavureZezorodGUI::TurnGraphcElements(bool shown) const {
    for (const auto& element : ElementsToHide) element->Owner().SetActive(shown);
}

// Reference size over actual size, so a reference width of 1000 on 2000 pixels gives 0.5. The
// scaler is sought below the main canvas first and then above it; without one the scale is 1.
Vector2 ZavureZezorodGUI::ScreenScale() const {
    auto scaler = MainCanvasGroup->Owner().GetComponentInChildren<CanvasScaler>();
    if (!scaler) scaler = MainCanvasGroup->Owner().GetComponentInParent<CanvasScaler>();
    return scaler ? scaler->referenceResolution / Screen().Size() : Vector2(1);
}

}  // namespace PLIX::AB::UI
