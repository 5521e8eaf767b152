#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class CanvasGroup;
}

namespace PLIX::ZoruvARO {

/// Shows one modal panel at a time. It slides in from where the scene has put it, while the screen behind it dims.
class PopupGUIBase : public Component {
public:
    using ObjectAction = std::function<void(Ref<Tracked>)>;

    /// Known by their names. Each has a child "PanelTopBounds", whose height above the panel is the height that the
    /// panel slides to.
    std::vector<Ref<SceneObject>> AllPopupPanels;
    /// Has the raw image "ScreenDim" as a child.
    Ref<CanvasGroup> PopupsCanvasGroup;
    Curve TweenCurve = Curve::EaseOut();
    float PanelTweenDuration = 0.3f;
    float TargetDimAlpha = 0.72f;
    float DimDuration = 0.25f;
    /// Seconds before the same panel may show again.
    float PopupSleepTime = 5;
    /// Holds back the first action.
    bool inputLocked = false;

    /// When the panel cannot show, because another does or it is asleep, only `interfaceLockHandler` runs. Otherwise
    /// that stands in for a missing `first`, so a given `first` must free the lock itself. Throws for an unknown name.
    Ref<Transform> ShowPopUpPanel(const std::string& panelName, bool ignoreSleepTimer, Action interfaceLockHandler = {},
                                  Action first = {}, Action second = {}, ObjectAction third = {});
    /// Closes the popup as its first button would. False when there is none.
    bool DiscardPopup();

    /// A closing action runs once the panel has left. From its press on, the popup takes no other.
    virtual void FirstActionHandler(bool closesPopup);
    virtual void SecondActionHandler(bool closesPopup);
    virtual void ThirdActionHandler(Ref<Tracked> someObj);

    virtual void LocalizePanels(const std::string& rootLanguagePath) = 0;

    std::optional<std::string> ActivePopupName() const;
    bool IsSliding() const { return _slide.IsRunning(); }

protected:
    virtual Routine ShowPopUpPanelRoutine();
    virtual Routine SlidePanel(bool in);

private:
    struct Panel {
        Ref<Transform> transform;
        Vector3 hidden, shown;
    };
    struct SpawnedPopup {
        std::string panelName;
        Action firstCallback, secondCallback;
        ObjectAction thirdCallback;
        bool closing = false;
    };

    void SetupPanels();
    bool TakesActions() const { return _activePopup && !_activePopup->closing; }
    void RunAction(Action action, bool closesPopup);
    Routine HidePopUpPanelRoutine(Action then);
    void StartDim(bool on);
    Routine ScreenDim(bool on);

    std::map<std::string, Panel> _popupPanels;
    std::map<std::string, double> _panelSleepTimers;
    std::optional<SpawnedPopup> _activePopup;
    bool _setupDone = false;
    RoutineHandle _slide, _dim;
};

}  // namespace PLIX::ZoruvARO
