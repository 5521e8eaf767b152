/*
 * Shows one popup at a time: slides its panel in, dims the screen and runs the callback of the
 * chosen action. ShowPopUpPanel fills _activePopup, which the handlers and routines read until
 * HidePopUpPanelRoutine resets it; a request in between is turned away. An action that closes the
 * popup runs its callback only once the panel is out.
 */
#include "screens/popups/popup_gui_base.h"

#include "engine/core/clock.h"
#include "engine/ui/ui.h"
#include "frame/errors.h"
#include "frame/log_categories.h"
#include "frame/logger.h"
#include "frame/ui/routines.h"

namespace PLIX::ZoruvARO {

void PopupGUIBase::SetupPanels() {
    for (const auto& object : AllPopupPanels) {
        Transform& panel = object->GetTransform();
        const Vector3 hidden = panel.Position();
        // The marker's height above the panel's origin becomes the shown position: with the panel
        // at y = -400 and the marker at -100, the panel slides to y = 300. The panel must still
        // rest out of view here, as its present position is kept as the hidden one.
        const float shownY = panel.Find("PanelTopBounds")->Position().y - hidden.y;
        _popupPanels[object->name] = {panel, hidden, {hidden.x, shownY, 0}};
    }
    _setupDone = true;
}

Ref<Transform> PopupGUIBase::ShowPopUpPanel(const std::string& panelName, bool ignoreSleepTimer,
                                            Action interfaceLockHandler, Action first, Action second,
                                            ObjectAction third) {
    if (!_setupDone) SetupPanels();
    const auto panel = _popupPanels.find(panelName);
    if (panel == _popupPanels.end()) {
        if (interfaceLockHandler) interfaceLockHandler();
        PLIXLogger::LogError<MissingMemberError>(ZoruvAROLogCategories::PopupGUIBase,
                                                 "Couldn't find popup panel with name -> '{0}'", panelName);
    }

    const auto lastShown = _panelSleepTimers.find(panelName);
    // The sleep time runs from the last showing, not from the closing: with 10 s, a panel shown at
    // 100 is still refused at 110. A refusal calls the lock handler at once, since no action will
    // follow to do it.
    const bool asleep = lastShown != _panelSleepTimers.end() && Time::Now() - lastShown->second <= PopupSleepTime;
    if (_activePopup || (asleep && !ignoreSleepTimer)) {
        if (interfaceLockHandler) interfaceLockHandler();
    } else {
        // Without a first action the lock handler takes its place. A caller that passes both has
        // to unlock in its first action.
        _activePopup = {panelName, std::move(first ? first : interfaceLockHandler), std::move(second),
                        std::move(third)};
        _panelSleepTimers[panelName] = Time::Now();
        _slide = Start(ShowPopUpPanelRoutine());
    }
    return panel->second.transform;
}

std::optional<std::string> PopupGUIBase::ActivePopupName() const {
    return _activePopup ? std::optional(_activePopup->panelName) : std::nullopt;
}

bool PopupGUIBase::DiscardPopup() {
    if (!_activePopup || inputLocked) return false;
    FirstActionHandler(true);
    return true;
}

void PopupGUIBase::FirstActionHandler(bool closesPopup) {
    if (TakesActions() && !inputLocked) RunAction(_activePopup->firstCallback, closesPopup);
}

void PopupGUIBase::SecondActionHandler(bool closesPopup) {
    if (TakesActions()) RunAction(_activePopup->secondCallback, closesPopup);
}

void PopupGUIBase::ThirdActionHandler(Ref<Tracked> someObj) {
    // The call goes through a copy, so the callback stays alive even if it leads to _activePopup
    // being reset.
    if (TakesActions() && _activePopup->thirdCallback) ObjectAction(_activePopup->thirdCallback)(someObj);
}

void PopupGUIBase::RunAction(Action action, bool closesPopup) {
    if (closesPopup) {
        _activePopup->closing = true;
        // The popup may still be sliding in, and two routines would then move the same panel.
        _slide.Stop();
        _slide = Start(HidePopUpPanelRoutine(std::move(action)));
    } else if (action) {
        action();
    }
}

Routine PopupGUIBase::ShowPopUpPanelRoutine() {
    StartDim(true);
    co_await SlidePanel(true);
    PopupsCanvasGroup->blocksPointer = true;
}

Routine PopupGUIBase::HidePopUpPanelRoutine(Action then) {
    StartDim(false);
    co_await SlidePanel(false);
    PopupsCanvasGroup->blocksPointer = false;
    // The popup is cleared before the callback runs, so that the callback can open the next one
    // without being turned away.
    _activePopup.reset();
    if (then) then();
}

// Both start from where things are, since the back key can turn a popup round halfway.

Routine PopupGUIBase::SlidePanel(bool in) {
    const Panel panel = _popupPanels.at(_activePopup->panelName);
    const Vector3 start = panel.transform->Position();
    // The panel has to be active while it moves either way, and goes inactive only when it is out.
    panel.transform->Owner().SetActive(true);
    co_await Utils::Tween(PanelTweenDuration, [&](float t) {
        panel.transform->SetPosition(Lerp(start, in ? panel.shown : panel.hidden, TweenCurve.Evaluate(t)));
    });
    panel.transform->Owner().SetActive(in);
}

void PopupGUIBase::StartDim(bool on) {
    // Two dims at once would both write the same alpha.
    _dim.Stop();
    _dim = Start(ScreenDim(on));
}

Routine PopupGUIBase::ScreenDim(bool on) {
    const auto dim = PopupsCanvasGroup->GetTransform().Find("ScreenDim")->Owner().GetComponent<RawImage>();
    const float start = dim->color.a;
    // Pointer blocking switches at once, while the alpha moves on from its current value: a dim
    // turned round at 0.3 fades from 0.3 to 0.
    dim->blocksPointer = on;
    co_await Utils::Tween(DimDuration, [&](float t) { dim->color.a = Lerp(start, on ? TargetDimAlpha : 0.0f, t); });
}

}  // namespace PLIX::ZoruvARO
