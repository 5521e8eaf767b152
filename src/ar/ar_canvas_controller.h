#pragma once

#include <array>
#include <map>

#include "ar/ar_state.h"
#include "engine/math/curve.h"
#include "engine/ui/ui.h"

namespace PLIX::AB::AR {

/// The panels that come in two forms, one for an upright screen and one for a wide one.
struct ARLayout {
    Ref<CanvasGroup> cgScaling, cgTakingPhoto, cgTakenPhoto;
    Ref<Button> readyScale, buttonScaleBig, buttonScaleSmall, takePhoto, confirmPhoto;
    Ref<Slider> sliderScale;
    Ref<UiImage> imageBlackRect;  ///< Darkens what lies outside the frame.
    Ref<UiImage> imageMask, imageFrame, imageTakingPhotoBorder;
    Ref<RawImage> imagePhoto;
    Ref<Label> textAvatarNotInView, textTakenPhotoHeader, textTakenPhotoMsg, textTakenPhotoButtonConfirmShare;
};

/// The offer to sign up or log in that takes the place of sharing.
struct ARLoginPanel {
    Ref<CanvasGroup> group;
    Ref<Button> exitButton, confirmSignUp, confirmLogin;
    Ref<RawImage> imageUserProfile;
    Ref<Label> textHeader, textGetYourParents, textButtonSignUp, textButtonLogin;
};

/// The AR view's panels, its black cover and its texts. The session drives it; it decides nothing itself.
class ARCanvasController final : public Component {
public:
    float rateChangeAidText = 5;
    float speedFade = 1.5f;
    float fadeStayDuration = 0.5f;
    float transitionDuration = 0.75f;
    bool useMovementInTransitions = true;
    Curve canvasMoveCurve = Curve::EaseOut();

    Ref<Canvas> arCanvas;
    Ref<CanvasScaler> canvasScaler;
    Ref<CanvasGroup> cgMaster, cgBlackPanel, cgARWarning, cgLookingForSurface, cgVPCRevokedInfo;
    std::array<ARLayout, 2> layouts;  ///< Upright, then wide.
    ARLoginPanel playAccLogin, emailPlusAccLogin;
    Ref<Button> backButton, exitButton, exitButtonArWarning, arWarningConfirm, vpcRevokedInfoOK;
    Ref<UiImage> imageLoadInitialization, imageBackButton, imageExitMainButton;
    Ref<Label> textSurfaceDetectionLookingForPlacement, textSurfaceDetectionAidInfo;
    Ref<Label> textOfflimits, textSorryBuddy, textTalkToParents, textButtonOK, textArWarning, textArWarningButton;

    /// Hides the state panels and the cover, and fills in the texts and the profile picture.
    void Init(bool isLandscape, Color startBorderColor, std::shared_ptr<Texture> userImage);
    const ARLayout& Layout(bool isLandscape) const { return layouts[isLandscape]; }
    /// A panel is sliding, or the cover is fading.
    bool IsBusy() const;

    void SetLoadImage(float amount) const { imageLoadInitialization->fillAmount = Clamp01(amount); }
    void SetBorderColors(Color color) const;
    void SetGeneralButtonsImageColor(Color color) const { imageBackButton->color = imageExitMainButton->color = color; }
    void SetUpImageRect(const Rect& rect) const;
    void SetUpScaleButtons(const std::shared_ptr<Sprite>& bigSprite, const std::shared_ptr<Sprite>& smallSprite) const;
    void ToggleAvatarNotInView(bool on, bool isLandscape) const;
    void ToggleBlackRects(bool on) const;
    void ToggleBackButton(bool on) const { backButton->Owner().SetActive(on); }
    void ToggleGeneralExitButton(bool on) const { exitButton->Owner().SetActive(on); }
    void ToggleCanvasInteractivity(bool on) const { arCanvas->takesInput = on; }
    /// Shows the next hint, when one is due.
    void UpdateAidText();

    /// From clear to 1, or from opaque to 0, with a pause at either end. It replaces a fade that is under way.
    void FadeBlackPanel(float finalValue, Action onComplete);
    /// Sends the present panel out and brings the state's in. Ends when that one has arrived.
    Routine SetCurrentCanvasGroup(ARState state, bool isLandscape, bool goingBack);

private:
    void SetUserProfileImage(const std::shared_ptr<Texture>& userImage) const;
    void SetLocalization();
    Ref<CanvasGroup> PanelOf(ARState state, bool isLandscape) const;
    RoutineHandle StartTransition(Ref<CanvasGroup> group, bool on, bool goingBack);
    Routine ToggleCanvasGroupTimeCo(Ref<CanvasGroup> group, bool on, bool goingBack);
    Routine FadeImageCo(Ref<CanvasGroup> group, float finalValue, Action onComplete);

    Ref<CanvasGroup> _currentPanelGroup;
    std::map<const CanvasGroup*, RoutineHandle> _transitions;
    std::vector<std::string> _aidTexts;
    std::size_t _nextAidText = 0;
    double _nextTimeChangeAidText = 0;
    RoutineHandle _fadeBlackPanelCo;
};

}  // namespace PLIX::AB::AR
