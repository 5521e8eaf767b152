#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/entities/entity.h"
#include "avatar/types.h"
#include "builder/stage/pose_generator.h"
#include "builder/user_account_type.h"
#include "engine/core/guarded.h"
#include "engine/scene/template.h"
#include "screens/wardrobe/avatar_slot.h"

namespace Kiro {
class Button;
class CanvasGroup;
class Font;
class RectTransform;
class Toggle;
struct Sprite;
}  // namespace Kiro

namespace PLIX::ZadaviVIZ {
class ItemDraft;
enum class AvatarErrorLoadCode;
}  // namespace PLIX::ZadaviVIZ

namespace PLIX::AB {
class AvatarCamera;
}

namespace PLIX::AB::AR {
class ARManager;
class ARSharingPanelController;
class CamerasPermissionController;
}  // namespace PLIX::AB::AR

namespace PLIX::AB::UI {

class ABPopupGUI;
class ItemGUI;
class ShareAvatarPanelController;
class ZavureZezorodGUI;

/// The user's avatars as a row of slots that the camera travels along. The active slot holds the only live figure; the
/// others show thumbnails. An action holds the interface lock until it ends, or until its popup is closed.
class WardrobeGUI final : public Component {
public:
    using FigureHandler = std::function<void(AvatarErrorLoadCode)>;
    using TextureHandler = std::function<void(std::shared_ptr<Texture>)>;

    static constexpr Vector3 DefaultBoundsSize{3.95f, 6.9f, 1.5f};

    static constexpr const char* INTERNET_LOSS_WARDROBE_OUTFIT = "InternetLossPanel_WardrobeOutfit";
    static constexpr const char* INTERNET_LOSS_NEW_AVATAR = "InternetLossPanel_NewAvatar";
    static constexpr const char* INTERNET_LOSS_SET_PROFILE_AVATAR = "InternetLossPanel_SetActiveAvatar";
    static constexpr const char* INTERNET_LOSS_DELETE_AVATAR = "InternetLossPanel_DeleteAvatar";
    static constexpr const char* INTERNET_LOSS_FINISHED_EDIT = "InternetLossPanel_FinishedEdit";
    static constexpr const char* MAX_AVATARS = "MaxAvatarsPanel";
    static constexpr const char* DELETE_AVATAR = "DeleteAvatarPanel";
    static constexpr const char* DELETE_AVATAR_TABLET = "DeleteAvatarPanel_Tablet";
    static constexpr const char* SHARE_AVATAR = "ShareAvatarPanel";
    static constexpr const char* VPC_REVOKED_ON_SHARE = "VpcRevokedOnShare";
    static constexpr const char* AR_NO_CAMERA_PERMISSION_PANEL = "ARNoCameraPermissionPanel";
    // The two ways into editing, as they are tracked.
    static constexpr const char* EDIT_AVATAR_PENCIL_BUTTON = "Edit Avatar Pencil Button";
    static constexpr const char* EDIT_AVATAR_FRAME_BUTTON = "Edit Avatar Frame";

    static inline int PrefferedViewableAnimatedAvatars = 0;
    static inline UI::UserAccountType UserAccountType = UI::UserAccountType::None;
    static inline SlotPtr ActiveSlot;
    static inline SlotPtr ProfileSlot;
    /// Where each slot belongs in the row, wherever it stands just now.
    static inline std::map<SlotPtr, Vector3> AvatarPositions;
    /// The host's bars, in pixels.
    static inline float StatusBarHeight = 0;
    static inline float NavigationBarHeight = 0;

    Ref<UI::ItemGUI> ItemGUI;
    Ref<ZavureZezorodGUI> AvatarGUI;
    Ref<ABPopupGUI> PopupGUI;
    Ref<AB::AvatarCamera> AvatarCamera;
    int AvatarCountLimit = 20;
    float AvatarXOffset = 0.25f;  ///< The gap between two slots.
    float SmoothFactor = 4;       ///< The rate of every glide, and the gain of a drag.
    Ref<RectTransform> WardrobeScrollAreaRect, WardrobeFullRect;
    Ref<Transform> AvatarMasterHook;
    Template AvatarSlotTemplate, AvatarShadowTemplate;
    std::shared_ptr<Sprite> EnabledShareButtonSprite, defaultShareSprite;
    std::shared_ptr<Font> OverrideFont;
    Ref<ShareAvatarPanelController> defaultSharingPanelController;
    Ref<AR::ARSharingPanelController> arSharingPanelController;
    Ref<CanvasGroup> cgSharingPanel;
    Ref<Button> enableARShareButton, enableDefaultShareButton, cancelSharing;
    Ref<AR::ARManager> arManager;
    Ref<AR::CamerasPermissionController> cameraPermissions;

    /// The active slot, then its nearest neighbours: those that move aside for the item editor.
    SlotList SideAvatars;

    // The row: wardrobe_row.cpp

    void SetupWardrobe();
    /// Makes a slot for every valid outfit, and shows the wardrobe with the profile outfit in focus.
    void CreateAvatarSelection();
    SlotPtr CreateNewAvatarSlot(std::shared_ptr<OutfitDraft> outfit, bool addLast);
    /// From left to right.
    const SlotList& AllAvatars() const { return _allAvatars; }
    /// Something is being dragged, or is still gliding.
    bool IsBusy() const;
    /// Switches the input and the camera's glide on or off.
    void ToggleActive(bool value) { SetEnabled(value); }

    void RefreshViewableAvatarCount();
    /// Gives the slots their places from this one on. With `onlySmoothAvatarPosition` they do not move there yet.
    void PositionAvatars(Vector3 relativePosition, bool setCameraPos, bool onlySmoothAvatarPosition);
    /// The slots nearest to the active one, the right before the left.
    SlotList FindAvatars(int count, bool includeActiveAvatar) const;
    void ReSetSideAvatars() { SideAvatars = FindAvatars(9, true); }
    Vector3 GetRightMostAvatarPosition() const;
    void SetAllAvatarsActive(bool state) const;
    void HandlePostMoveSideAvatars(const SlotList& moved) const;

    /// Makes the slot live and shows its buttons, or neither. The busy mark leaves the buttons as they are.
    void SetAvatarControlsState(bool state, const SlotPtr& slot, bool deleteIndicatorState) const;
    /// Sets the profile mark, which flashes while the outfit is not saved.
    void SetAvatarActiveToggleState(const SlotPtr& slot, bool targetOnState) const;
    void SetUpDefaultShareButtonUI(Button& shareButton, bool state) const;

    // Figures and thumbnails: wardrobe_focus.cpp

    void SetActiveSlot(SlotPtr slot) { ActiveSlot = std::move(slot); }
    /// For the slot that has just become active: stops the urgent downloads, gives it a figure, and takes the others'.
    void ChangeActiveAvatar(SlotPtr newActive);
    void DownloadAndPlaceAvatarIntoSlot(SlotPtr slot, bool isNextActiveAvatarSlot, FigureHandler finished);
    /// The callback hears of a download that completes or is cancelled, and of nothing else.
    void StartNewOutfitThumbnailDownload(SlotPtr slot, EntityResultHandler callback, int priority, bool force);
    void AvatarDownloadFailed(AvatarErrorLoadCode code, SlotPtr slot, bool isNextAvatarSlot);
    /// Clips the slot's figure to its card. Call it whenever the figure has got new materials.
    void SetStencilTag(const SlotPtr& slot);
    std::vector<std::shared_ptr<ItemDraft>> GetAnimatedAvatarsItemDrafts(bool excludeActiveAvatarDrafts) const;
    void DestroyAnimatedAvatars();
    /// Leaves the slots' objects in the scene.
    void DestroyAllAvatars();

    // Dragging: wardrobe_input.cpp

    bool IsDraggingWardrobe() const { return _prevPointerPosition || _slideAvatarCameraToTargetRoutine.IsRunning(); }
    void StopAvatarSlideSelectionRoutine();

    // Creating, choosing and editing: wardrobe_actions.cpp

    void CreateNewRandomAvatar(const std::string& figureTypeName);
    /// Makes the slot's outfit the profile outfit, or saves it when it is not saved.
    void OnActiveToggleValueChanged(Toggle& toggle, SlotPtr slot);
    void TriggerEditAvatar(SlotPtr slot, const std::string& trackingName);
    void EditAvatar(SlotPtr slot);
    /// Saves what the active figure wears, and calls back once. The slot takes the new outfit whatever the status.
    void OnFinishEditAvatar(EntityResultHandler callback);
    /// Keeps both: the edited outfit as one that is not saved, and the one that the server still has.
    void OnFailUpdateAvatar();

    // Deleting: wardrobe_delete.cpp

    void DeleteAvatarButtonHandler(SlotPtr slot);
    void ConfirmDeleteAvatarButtonHandler(Action unlock);

    // Sharing a picture: wardrobe_sharing.cpp

    void ShareAvatar(SlotPtr slot);
    void TurnDefaultSharingOff();
    static std::string GenerateAdditionalShareParams(AvatarPoseGenerator::AvatarPose pose,
                                                     const std::string& expression, int frame,
                                                     const std::string& animation, float time);

    // The choice between that and AR: wardrobe_ar.cpp

    void OnShareButtonClicked(SlotPtr slot);
    /// Opens the panel with the choice, or takes it away at once.
    void ToggleARSharing(bool on);
    /// Lets the panel leave, if it is open, and then returns to the WARDROBE state if asked to.
    void DisableARSharing(bool changeABState);
    void HandleARAvatarShared(std::string base64Png);
    /// Hands the photo to the host, which takes over: the builder closes.
    void HandleARPlayableAccLoginSignUp(bool isSignUp, const std::string& base64Png) const;

private:
    /// The active slot as it was when editing ended.
    struct PreEdit {
        std::shared_ptr<OutfitDraft> outfit;
        bool wasProfile = false;
        std::shared_ptr<Texture> snapshot;
        Vector2 thumbnailSize;
    };

    void OnFrame() override;
    void OnQuit() override;
    void OnDestroy() override;

    Action Lock() const;
    /// `dropped` runs when another popup is in the way, and stands in for a missing `first`.
    void ShowPopup(const char* panel, Action dropped, Action first = {}) const;

    float Spacing() const { return DefaultBoundsSize.x + AvatarXOffset; }
    int IndexOf(const SlotPtr& slot) const;
    void SetupOutfitBackground(const SlotPtr& slot);
    void PlaceSlot(const SlotPtr& slot, const Vector3& position);
    void RemoveSlot(SlotPtr slot);
    void SetProfileSlot(SlotPtr slot) const;
    /// The figure if there is one, else the thumbnail; without buttons.
    void HideControls(const SlotPtr& slot, bool busy = false) const;
    void ShowButtons(const AvatarSlot& slot, bool shown, bool busy) const;

    bool IsAnimated(const SlotPtr& slot) const;
    void ForgetOrders();
    void OrderFigure(SlotPtr slot, bool isNextActiveAvatarSlot);
    Routine OrderFigureAgain(SlotPtr slot, int order);
    void PlaceFigure(const SlotPtr& slot, Ref<SceneObject> rig, bool isNextActiveAvatarSlot);
    void ShowThumbnail(const SlotPtr& slot) const;
    static void SnapshotActiveFigure();

    void ReadTouches();
    void ReadMouse();
    bool OnBeginDragWardrobe(Vector2 position);
    void OnDragWardrobe(Vector2 position);
    void OnCeaseDragWardrobe();
    void OnTapActiveSlot(const SlotPtr& slot);
    void ResetEditAvatar(const SlotPtr& slot) const;
    float GlideShare() const;
    void SetCameraPosition(bool fast);
    SlotPtr TargetClosestAvatarToCamera();
    void SlideTo(SlotPtr slot);
    Routine SlideAvatarCameraToTarget(SlotPtr slot);

    void CreateNewRandomAvatar(const std::string& figureTypeName, std::shared_ptr<OutfitDraft> again);
    void OnNewAvatarFailed(SlotPtr slot, SlotPtr previous, const std::string& figureTypeName, Action unlock);
    Routine PostNewAvatarRoutine(SlotPtr slot, Action unlock);
    void SelectProfileSlot(SlotPtr slot, Action unlock);
    void SaveUnsavedSlot(SlotPtr slot, Action unlock);
    Routine StartItemGUI(SlotPtr slot, Action unlock);
    SlotPtr RestorePreEditOutfit(bool addLast);

    void ShowDeletePanel(SlotPtr slot, Action unlock);
    SlotList SuccessorsOf(const SlotPtr& doomed) const;
    void DownloadNextAvatar(Action unlock, SlotList candidates);
    void DeleteOnServer(Action unlock, SlotPtr next);
    void AbandonDelete(Action unlock);
    void PostDeleteAvatar(SlotPtr next, Action afterMove);
    /// Takes away the slots whose outfits have left the store: versions that an edit, stored after all, replaced.
    bool DropReplacedSlots();
    /// Lays the row out anew from its first slot, and glides the slots and the camera there.
    void CloseUpRow(Action afterMove);
    Routine MoveAvatarsRoutine(Action afterMove);

    void TakeSharePicture(SlotPtr slot, Ref<RawImage> image);
    Routine SetShareAvatarPopupImage(SlotPtr slot, Ref<RawImage> image);
    void ConfirmShare(SlotPtr slot);
    void EndShare() const;

    void CheckForPermissionAndInitAR();
    void InitiateAR();
    /// The second half of InitiateAR, a frame after its snapshot.
    Routine EnterARNextFrame();
    void DoNoCameraPermissionsPopup() const;
    static void TryToReachSettings();

    SlotList _allAvatars;
    SlotList _animatedAvatars;  ///< Those that should have a figure.
    int _viewableAnimatedAvatars = 0;
    int _maskNumber = 0;
    int _latestOrder = 0;  ///< Counts the orders of the focus; only the latest speaks for it.
    bool _awaitingFigure = false;
    std::string _shareAvatarText;

    float _scrollXTarget = 0;
    bool _isScrolling = false;
    bool _wardrobeAutoSliding = false;  ///< A slide has yet to change the focus.
    RoutineHandle _slideAvatarCameraToTargetRoutine;
    int _touchId = -1;
    std::optional<Vector2> _prevPointerPosition;  ///< There is one while a drag lasts.
    float _accumDelta = 0;
    float _inputScale = 1;
    Action _wardrobeDragLock;
    SlotPtr _hitAvatar;   ///< Under the finger when the drag began.
    SlotPtr _editAvatar;  ///< Active when the drag began.

    SlotPtr _saveDeleteAvatarSlot;
    PreEdit _preEdit;
    Vector3 _lastAvatarPosition;
    RoutineHandle _shareSnapCo, _permissionCo, _arEntryCo;
};

}  // namespace PLIX::AB::UI
