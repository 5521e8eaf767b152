#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class Camera;
class MeshRenderer;
class RectTransform;
}  // namespace Kiro

namespace PLIX::AB {

namespace UI {
class AvatarSlot;
class WardrobeGUI;
class ZavureZezorodGUI;
}  // namespace UI

/// Moves the main camera between the wardrobe and the item editor, and with it the neighbouring slots, the card behind
/// the figure and the canvases. While it is enabled, a sideways drag turns the view round the active slot.
class AvatarCamera final : public Component {
public:
    using SlotList = std::vector<std::shared_ptr<UI::AvatarSlot>>;

    Ref<UI::ZavureZezorodGUI> avatarGUI;
    Ref<UI::WardrobeGUI> wardrobeGUI;
    Ref<Kiro::Camera> worldspaceViewCamera, mainCamera, outfitBackgroundCamera;
    /// The parts of the screen that the three cameras fill in the wardrobe and in the item editor.
    Ref<RectTransform> wardrobeRectT, itemGUIRectT;
    /// The camera's place in the item editor. Its z is also the signed radius of the orbit.
    Vector3 targetItemUIPositionTablet, targetItemUIPositionPhone;

    float defaultAngleXZ = 0;
    float currentAngleXZ = 0;
    Curve animCurve = Curve::EaseInOut();   ///< For the orbit back.
    Curve tweenCurve = Curve::EaseInOut();  ///< For slots, card and rectangles.
    Curve curveExpand{{{0, 1}, {1, 0}}};    ///< The canvases' alpha while the slots move aside.
    Curve curveShrink = Curve::EaseInOut();
    float tweenDuration = 1.5f;
    float avatarMoveDuration = 0.35f;
    float avatarMoveInDuration = 0.35f;
    float durationPerRadian = 0.4f;
    float alphaChangeDuration = 0.25f;

    /// Once the screen areas have been laid out. Leaves the component disabled.
    void Init();

    /// Puts the camera on its orbit round the active slot.
    void SetCameraTransformation();
    // These two follow a slot that has moved along the row while it was being edited.
    void RepositionAuxiliaryCameras();
    void ReSetStartRoutineParameters();

    /// The first slot is the one to edit, and `plane` its background; the others move aside.
    Routine StartItemGUI(SlotList focusedAvatars, Ref<Transform> plane);
    /// Ends by entering the WARDROBE state.
    Routine ReturnToWardrobeRoutine();

    /// Moves the figure and its world canvases by this many pixels on the screen. The card stays where it is.
    void ShiftView(Vector2 pixels) const;
    /// Turns the view by a drag of this many pixels. The width of the screen is one whole turn.
    void CalculateNewPosition(float dx);
    /// Points on the orbit from the present angle to this one, the short way round.
    std::vector<Vector3> CreateInterimXZPoints(float targetXZ, float height) const;

    Ref<Kiro::Camera> Camera() const;
    /// Empty before the first visit to the item editor.
    Ref<MeshRenderer> BackgroundPlaneMeshRenderer() const;

    static bool IsPointerOverUIObject(Vector2 screenPosition);
    static Vector3 CalculatePosition(float angle, float radius, const Vector3& centre);

private:
    struct MovedSlot {
        std::shared_ptr<UI::AvatarSlot> slot;
        Vector3 home, aside;
    };

    void OnFrame() override;
    void OnDisable() override { EndDrag(); }
    void FollowTouch();
    void FollowMouse();
    bool BeginDrag(Vector2 position);
    void DragTo(Vector2 position);
    void EndDrag();

    Vector3 OrbitPoint(float angle, float height) const;
    void LookAtActiveSlot() const;
    void SetPixelRects(const Rect& from, const Rect& to, float t) const;
    /// Keeps the card's picture in proportion while the card changes its shape.
    void CropPattern() const;
    void ShowFrame(bool shown) const;
    void RecordActiveAvatars(const SlotList& slots);
    void PlaceMovedAvatars(float shareAside) const;

    Routine MoveAvatarsAside(bool expand);
    Routine MoveInAvatars();
    Routine OrbitBack();
    Routine ChangeCanvasAlpha();

    int _cameraTouchId = -1;
    std::optional<Vector2> _lastRecordedInputPosition;  ///< There is one while a drag lasts.
    Action _draggingLock;

    std::vector<MovedSlot> _movedAvatars;
    float _inboundZoomDist = 0;
    Vector3 _targetItemUIPosition, _startCameraPos;
    Ref<Transform> _planeTransform;
    Vector3 _startOutfitPlaneScale, _startOutfitPlanePos;
    Rect _wardrobePixelRect, _itemGUIPixelRect;
};

}  // namespace PLIX::AB
