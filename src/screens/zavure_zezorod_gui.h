#pragma once

#include <memory>
#include <string>
#include <vector>

#include "builder/zavure_zezorod.h"
#include "engine/core/device.h"
#include "engine/scene/scene_object.h"

namespace Kiro {
class Button;
class CanvasGroup;
class Label;
class RawImage;
class RectTransform;
}  // namespace Kiro

namespace PLIX::AB::UI {

class ItemGUI;

/// Holds the screens together: lays them out round the system's bars, owns the interface lock, runs the Done button and
/// the back key, and leads from the item picker back to the wardrobe.
class ZavureZezorodGUI final : public Component {
public:
    enum class DeviceType { UNKNOWN, TABLET, PHONE };

    static constexpr const char* INTERNET_LOSS_FINISHED_EDIT = "InternetLossPanel_FinishedEdit";

    static inline DeviceType Device = DeviceType::UNKNOWN;
    /// While it is set, no user action may start.
    static inline bool InterfaceLock = false;
    /// What the avatar wore when editing began.
    static inline std::string StoredSessionOutfitJson;

    Ref<UI::ItemGUI> ItemGUI;
    Ref<UI::WardrobeGUI> WardrobeGUI;
    Ref<ABPopupGUI> PopupGUI;
    Ref<AB::AvatarCamera> AvatarCamera;

    Ref<SceneObject> MainLoadingIndicator, LoadingViewGO;
    Ref<RawImage> LoadingViewAvatarImage;
    Ref<CanvasGroup> MainCanvasGroup, HeaderCanvasGroup, WardrobeCanvasGroup, ItemCanvasGroup, WorldCanvasGroup;
    Ref<Button> DoneButton;
    Ref<Transform> TopBarTextT;
    std::vector<Ref<RectTransform>> ElementsToHide;
    Ref<RectTransform> StatusBarRectT, NavigationBarRectT, ItemGUIRectT, WardrobeFullRectT, ShareAvatarPanelRectT;
    /// The margin above and below, as a share of the screen's height, on a device without one of its own.
    float safeAreaPercentageForTablets = 0.04f;

    /// While the scene is being wired. The image may be null.
    void Setup(const std::shared_ptr<Texture>& loadingImage);
    /// When the wardrobe is first shown.
    void Init();

    /// Takes the lock, and gives the action that frees it. The lock is a flag: any such action frees it, whoever else
    /// has taken it since.
    [[nodiscard]] Action LockAndHandler(bool showMainLoadingIndicator, bool lockCanvases);
    void SetInteractableCanvasGroups(bool state, bool enableWardrobe, bool enableTopBar) const;
    /// Fades the wardrobe's own controls.
    void ChangeCanvasAlpha(float alpha) const;

    /// Leaves whatever is open, in the end the builder itself.
    void DoneButtonHandler();
    void CloseZavureZezorod(bool stopDownloads, bool callBuilderClose, bool notifyParentApp) const;
    void ReturnToWardrobe(Action unlock);
    Routine ReturnToWardrobeRoutine(Action unlock);

    void AppStateChangedHandler(ZavureZezorodState state) const;
    void ToggleBackButton(bool shown) const;
    void TurnGraphcElements(bool shown) const;

    /// Canvas units to a pixel, as the reference resolution has them.
    Vector2 ScreenScale() const;
    static DeviceType GetDeviceType() {
        return Screen().width > Screen().height ? DeviceType::TABLET : DeviceType::PHONE;
    }

private:
    void OnFrame() override;
    void OnDestroy() override { InterfaceLock = false; }

    void PlaceScreenAreas() const;
    void SetTitle(const std::string& key) const;
    void FinishEditing();
};

}  // namespace PLIX::AB::UI
