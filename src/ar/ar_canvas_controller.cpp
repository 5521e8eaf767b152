/*
 * Shows the panel that belongs to each state of the AR view, and moves between panels by sliding
 * and fading them over several frames. Init comes first: it hides the panels and loads the hints
 * that UpdateAidText goes through. SetCurrentCanvasGroup finds the state's panel with PanelOf,
 * sends the previous one out and waits for the new one to arrive. The handles of running
 * transitions and of the cover's fade are kept, so that a newer one can stop an older one and
 * IsBusy can ask about them.
 */
#include "ar/ar_canvas_controller.h"

#include <algorithm>

#include "builder/zavure_zezorod.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "frame/ui/controls.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::AR {

namespace {

std::string TextOf(std::string_view group, int number) {
    return Localized(fmt::format("GUI/{}/Text{}", group, number));
}

/// Gives the labels the group's texts, in order.
void SetARSharingDataText(std::string_view group, std::initializer_list<Ref<Label>> labels) {
    // Numbering starts at 1, so the first label in the list gets "Text1" of the group. Changing
    // the order of a list changes which text each label shows.
    int number = 0;
    for (const Ref<Label>& label : labels) label->text = TextOf(group, ++number);
}

}  // namespace

void ARCanvasController::Init(bool isLandscape, Color startBorderColor, std::shared_ptr<Texture> userImage) {
    SetUserProfileImage(userImage);
    // Both forms are hidden, not just the one for the present orientation. cgMaster and
    // cgARWarning are left as they are.
    for (const ARLayout& layout : layouts) {
        for (const auto& group : {layout.cgScaling, layout.cgTakingPhoto, layout.cgTakenPhoto}) {
            Utils::ToggleCanvasGroup(group, false);
        }
    }
    for (const auto& group :
         {cgLookingForSurface, playAccLogin.group, emailPlusAccLogin.group, cgVPCRevokedInfo, cgBlackPanel}) {
        Utils::ToggleCanvasGroup(group, false);
    }
    SetLoadImage(0);
    SetLocalization();
    SetBorderColors(startBorderColor);
    ToggleAvatarNotInView(false, isLandscape);
}

bool ARCanvasController::IsBusy() const {
    // Finished transitions stay in the map, so each handle has to be asked. An empty map is not
    // the sign of rest.
    return _fadeBlackPanelCo.IsRunning() ||
           std::ranges::any_of(_transitions, [](const auto& entry) { return entry.second.IsRunning(); });
}

void ARCanvasController::SetUserProfileImage(const std::shared_ptr<Texture>& userImage) const {
    const UI::SlotPtr& profile = UI::WardrobeGUI::ProfileSlot;
    const Vector2 shape = profile ? profile->thumbnailUIElement->GetRectTransform().Size() : Vector2(1);
    for (const auto& image : {playAccLogin.imageUserProfile, emailPlusAccLogin.imageUserProfile}) {
        const float height = image->GetRectTransform().Size().y;
        // Keeps the height and takes the proportions of the profile slot: a height of 100 with a
        // slot of 60 by 80 gives a width of 75. Without a slot the picture is square.
        image->GetRectTransform().SetSize({height * shape.x / shape.y, height});
        image->texture = userImage;
        image->SetEnabled(userImage != nullptr);
    }
}

void ARCanvasController::SetLocalization() {
    SetARSharingDataText("ARSurfaceDetection", {textSurfaceDetectionLookingForPlacement});
    _aidTexts.clear();
    // Text1 of this group is the fixed label above, and 2 to 4 are the changing hints. The list is
    // cleared first so that filling it again does not double them.
    for (const int number : {2, 3, 4}) _aidTexts.push_back(TextOf("ARSurfaceDetection", number));
    for (const ARLayout& layout : layouts) {
        SetARSharingDataText("ARTakenPhoto", {layout.textTakenPhotoHeader, layout.textTakenPhotoMsg,
                                              layout.textTakenPhotoButtonConfirmShare});
        SetARSharingDataText("ARAvatarNotInView", {layout.textAvatarNotInView});
    }
    for (const auto& [group, panel] : {std::pair{"ARPlayable", playAccLogin}, {"AREmailPlus", emailPlusAccLogin}}) {
        SetARSharingDataText(
            group, {panel.textHeader, panel.textGetYourParents, panel.textButtonSignUp, panel.textButtonLogin});
    }
    SetARSharingDataText("ARVpcRevoked", {textOfflimits, textSorryBuddy, textTalkToParents, textButtonOK});
    SetARSharingDataText("ARWarning", {textArWarning, textArWarningButton});
}

void ARCanvasController::SetBorderColors(Color color) const {
    for (const ARLayout& layout : layouts) layout.imageTakingPhotoBorder->color = color;
}

void ARCanvasController::SetUpImageRect(const Rect& rect) const {
    for (const ARLayout& layout : layouts) {
        layout.imageMask->GetRectTransform().SetSize(rect.Size());
        // The frame is slightly larger than the mask so that its edge shows: a mask 400 wide gets
        // a frame 410 wide.
        layout.imageFrame->GetRectTransform().SetSize(rect.Size() * 1.025f);
    }
}

void ARCanvasController::SetUpScaleButtons(const std::shared_ptr<Sprite>& bigSprite,
                                           const std::shared_ptr<Sprite>& smallSprite) const {
    const auto iconOf = [](const Button& button) {
        // Each button needs a child named "Icon" that carries the UiImage.
        return button.GetTransform().Find("Icon")->Owner().GetComponent<UiImage>();
    };
    for (const ARLayout& layout : layouts) {
        iconOf(*layout.buttonScaleBig)->sprite = bigSprite;
        iconOf(*layout.buttonScaleSmall)->sprite = smallSprite;
    }
}

void ARCanvasController::ToggleAvatarNotInView(bool on, bool isLandscape) const {
    // Compares addresses to find the active layout. The other layout's label is switched off in
    // the same pass, so none stays behind when the orientation changes.
    for (const ARLayout& layout : layouts)
        layout.textAvatarNotInView->SetEnabled(on && &layout == &Layout(isLandscape));
}

void ARCanvasController::ToggleBlackRects(bool on) const {
    for (const ARLayout& layout : layouts) layout.imageBlackRect->SetEnabled(on);
}

void ARCanvasController::UpdateAidText() {
    if (Time::Now() <= _nextTimeChangeAidText) return;
    _nextTimeChangeAidText = Time::Now() + rateChangeAidText;
    // Goes round the list: with three hints the index runs 0, 1, 2, 0. The list must not be empty,
    // as its size is the divisor.
    textSurfaceDetectionAidInfo->text = _aidTexts[_nextAidText++ % _aidTexts.size()];
}

Ref<CanvasGroup> ARCanvasController::PanelOf(ARState state, bool isLandscape) const {
    switch (state) {
        case ARState::None: break;
        case ARState::LookingForPlacement: return cgLookingForSurface;
        case ARState::PositionSizeAndOrientation: return Layout(isLandscape).cgScaling;
        case ARState::TakingPhoto: return Layout(isLandscape).cgTakingPhoto;
        case ARState::PhotoTaken:
        case ARState::PhotoTakenRevoked: return Layout(isLandscape).cgTakenPhoto;
        case ARState::PhotoTakenRevokedNotification: return cgVPCRevokedInfo;
        case ARState::PlayAccLogin: return playAccLogin.group;
        case ARState::EmailPlusLogin: return emailPlusAccLogin.group;
    }
    // An empty result means that no panel belongs to the state, so the caller only sends the old
    // one out.
    return {};
}

Routine ARCanvasController::SetCurrentCanvasGroup(ARState state, bool isLandscape, bool goingBack) {
    // The last three panels bring their own ways out.
    const bool general = state != ARState::None && state <= ARState::PhotoTakenRevoked;
    // Both tests compare states by their order in ARState, so inserting or moving a state there
    // can change which buttons appear.
    ToggleGeneralExitButton(general);
    ToggleBackButton(general && state >= ARState::TakingPhoto);

    const Ref<CanvasGroup> panel = PanelOf(state, isLandscape);
    // The way out is not awaited, so both panels move together. PhotoTaken and PhotoTakenRevoked
    // share a panel, and between them the second StartTransition stops the first and the panel
    // comes in again.
    if (const auto previous = std::exchange(_currentPanelGroup, panel)) StartTransition(previous, false, goingBack);
    if (panel) co_await StartTransition(panel, true, goingBack);
}

RoutineHandle ARCanvasController::StartTransition(Ref<CanvasGroup> group, bool on, bool goingBack) {
    // A panel that is called back while it leaves must not be hidden by the end of that older transition.
    RoutineHandle& transition = _transitions[group.Get()];
    transition.Stop();
    return transition = Start(ToggleCanvasGroupTimeCo(group, on, goingBack));
}

Routine ARCanvasController::ToggleCanvasGroupTimeCo(Ref<CanvasGroup> group, bool on, bool goingBack) {
    group->interactable = false;
    // Every panel covers the screen, and so rests at zero.
    RectTransform& panel = RectTransform::Of(*group);
    // With a width of 1000, going forward makes travel -1000: the new panel comes from +1000 to 0
    // while the old one goes from 0 to -1000. Going back mirrors both.
    const Vector2 travel{useMovementInTransitions ? panel.Size().x * (goingBack ? 1 : -1) : 0, 0};
    const Vector2 begin = on ? -travel : Vector2(), end = on ? Vector2() : travel;
    for (float left = transitionDuration; left > 0;) {
        left -= Time::Delta();
        const float share = canvasMoveCurve.Evaluate(1 - left / transitionDuration);
        // Blends from the present alpha and not from a fixed start, so an interrupted panel does
        // not jump in opacity. It also nears its goal faster than the curve: shares of 0.5 and 0.5
        // take it from 0 to 0.5 to 0.75.
        group->alpha = Lerp(group->alpha, on ? 1.0f : 0.0f, share);
        panel.SetAnchoredPosition(Lerp(begin, end, share));
        co_await NextFrame();
    }
    Utils::ToggleCanvasGroup(group, on);
    // A hidden panel goes back to zero as well, its place of rest.
    panel.SetAnchoredPosition({});
}

void ARCanvasController::FadeBlackPanel(float finalValue, Action onComplete) {
    // A fade that is stopped here never calls its onComplete, so a caller must not depend on that
    // call if another fade may follow.
    _fadeBlackPanelCo.Stop();
    _fadeBlackPanelCo = Start(FadeImageCo(cgBlackPanel, finalValue, std::move(onComplete)));
}

Routine ARCanvasController::FadeImageCo(Ref<CanvasGroup> group, float finalValue, Action onComplete) {
    group->alpha = finalValue == 1 ? 0 : 1;
    co_await Seconds{fadeStayDuration};
    while (!Approximately(group->alpha, finalValue)) {
        const float step = Time::Delta() * speedFade;
        // The clamp keeps the last step from overshooting. At a speed of 1.5 a full fade takes
        // about 0.67 seconds, plus a pause of fadeStayDuration at either end.
        group->alpha += std::clamp(finalValue - group->alpha, -step, step);
        co_await NextFrame();
    }
    co_await Seconds{fadeStayDuration};
    // The loop ends when the value is merely close, so the exact one is set before the callback
    // runs.
    group->alpha = finalValue;
    if (onComplete) onComplete();
}

}  // namespace PLIX::AB::AR
