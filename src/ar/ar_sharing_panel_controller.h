#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/ui.h"
#include "frame/namespaces.h"

namespace PLIX::AB::UI {
class ABPopupGUI;
}

namespace PLIX::AB::AR {

/// The panel that offers a quick picture or AR. The wardrobe gives its buttons their work.
class ARSharingPanelController final : public Component {
public:
    static constexpr const char* AR_NOT_SUPPORTED_PANEL = "ARNotSupportedPanel";
    static constexpr const char* IDLE_ANIM_TAG = "Idle";
    static constexpr const char* ShownAnimID = "Shown";

    Ref<UI::ABPopupGUI> popupGUI;
    Ref<Button> buttonSupported;
    Ref<UiImage> imageAR;  ///< The AR button's picture.
    Ref<UiImage> arImage;  ///< The badge on it.
    std::shared_ptr<Sprite> spriteNotSupported;
    Ref<Animator> arButtonAnimator, animSharingPanel;
    Ref<SceneObject> panelBlock;
    /// The group of the card with the choices. The card slides in over whatever the finger last touched, so its
    /// tiles take no tap until it has come to rest.
    Ref<CanvasGroup> cgChoices;
    Ref<Label> headerText, orText, quickShareText, realWorldText, notSupportedText;

    void Init();
    /// Lets the panel leave, and calls back when it has.
    void OnDeinit(Action onCompleted, bool instant);
    void ToggleBlockingPanel(bool on) const { panelBlock->SetActive(on); }
    /// The panel is on its way in or out.
    bool IsMoving() const;
    /// Closes the choice, unless the panel is still moving.
    void OnClickDimmedSharePanel() const;

private:
    void OnWake() override { ToggleBlockingPanel(false); }
    /// After the animation has moved the card in this frame, so that the next frame's taps find it as it is drawn.
    void OnLateFrame() override;

    float _delayOnDeinit = 0.3f;
    RoutineHandle _leaving;
};

}  // namespace PLIX::AB::AR
