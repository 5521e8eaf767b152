/*
 * Takes the camera from the wardrobe to the item editor and back, and turns it around the active
 * slot while the user drags. StartItemGUI records where the camera, the card and the neighbouring
 * avatars belong, and ReturnToWardrobeRoutine leads them back there, so it relies on StartItemGUI
 * having run. In between, OnFrame turns finger or mouse movement into `currentAngleXZ`, from which
 * the camera's place on its circle is worked out. Both journeys blend the pixel rectangles of
 * three cameras along with the movement.
 */
#include "builder/stage/avatar_camera.h"

#include <cmath>

#include "builder/app_preferences.h"
#include "builder/stage/avatar_audio.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "frame/ui/routines.h"
#include "frame/ui/screen.h"
#include "frame/utils/interpolate.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB {

namespace {

constexpr float AsideDistance = 10;

// Needs an active slot with a holder; SetCameraTransformation checks for both before it gets here.
Transform& ActiveHolder() { return *UI::WardrobeGUI::ActiveSlot->SlotHolder; }

float InterimSpanAngle() {
    const auto& builder = ZavureZezorod::Instance;
    // The cast gives null for preferences of another type; a default-constructed set then supplies
    // the angle.
    const auto* preferences =
        builder ? dynamic_cast<ZavureZezorodAppPreferencesSO*>(builder->AppPreferences.get()) : nullptr;
    return preferences ? preferences->InterimSpanAngle : ZavureZezorodAppPreferencesSO().InterimSpanAngle;
}

}  // namespace

void AvatarCamera::Init() {
    currentAngleXZ = defaultAngleXZ;
    const bool phone = UI::ZavureZezorodGUI::Device == UI::ZavureZezorodGUI::DeviceType::PHONE;
    _targetItemUIPosition = phone ? targetItemUIPositionPhone : targetItemUIPositionTablet;
    // The target's z doubles as the orbit radius. At angle 0 the orbit point lies at slot.z + z,
    // which is the target itself for a slot at z 0.
    _inboundZoomDist = _targetItemUIPosition.z;
    _wardrobePixelRect = Utils::GetScreenRect(*wardrobeRectT);
    _itemGUIPixelRect = Utils::GetScreenRect(*itemGUIRectT);
    SetPixelRects(_wardrobePixelRect, _itemGUIPixelRect, 0);
    SetEnabled(false);
}

Ref<Camera> AvatarCamera::Camera() const { return Owner().GetComponent<Kiro::Camera>(); }

Ref<MeshRenderer> AvatarCamera::BackgroundPlaneMeshRenderer() const {
    // There is no card until StartItemGUI has been given one.
    if (!_planeTransform) return {};
    return _planeTransform->Find("OutfitPlane")->Owner().GetComponent<MeshRenderer>();
}

bool AvatarCamera::IsPointerOverUIObject(Vector2 screenPosition) {
    return EventSystem::IsPointerOverInterface(screenPosition);
}

// Turning the view.

void AvatarCamera::OnFrame() { Input::IsTouchSupported() ? FollowTouch() : FollowMouse(); }

void AvatarCamera::FollowTouch() {
    // A negative id means that no finger is followed. Only a lone finger can begin a drag, but
    // once begun it is followed by its id, whatever other fingers do.
    if (_cameraTouchId < 0) {
        const auto touches = Input::Touches();
        // BeginDrag comes last because it takes the interface lock when it succeeds.
        if (touches.size() == 1 && touches[0].phase == TouchPhase::Began && BeginDrag(touches[0].position)) {
            _cameraTouchId = touches[0].fingerId;
        }
    } else if (const auto touch = Input::FindTouch(_cameraTouchId); !touch || touch->IsLifted()) {
        EndDrag();
    } else if (touch->phase == TouchPhase::Moved) {
        DragTo(touch->position);
    }
}

void AvatarCamera::FollowMouse() {
    // A recorded position is also the sign that a drag is under way.
    if (_lastRecordedInputPosition) {
        Input::IsMouseHeld() ? DragTo(Input::MousePosition()) : EndDrag();
    } else if (Input::WasMousePressed()) {
        BeginDrag(Input::MousePosition());
    }
}

bool AvatarCamera::BeginDrag(Vector2 position) {
    if (UI::ZavureZezorodGUI::InterfaceLock || IsPointerOverUIObject(position)) return false;
    // The returned action undoes the lock, and is kept until EndDrag calls it.
    _draggingLock = avatarGUI->LockAndHandler(false, true);
    _lastRecordedInputPosition = position;
    return true;
}

void AvatarCamera::DragTo(Vector2 position) {
    CalculateNewPosition(position.x - _lastRecordedInputPosition->x);
    _lastRecordedInputPosition = position;
}

void AvatarCamera::EndDrag() {
    _lastRecordedInputPosition.reset();
    _cameraTouchId = -1;
    // The member is emptied before the call, so the lock is released once, and EndDrag does no
    // harm when no drag is under way.
    if (const Action unlock = std::exchange(_draggingLock, {})) unlock();
}

void AvatarCamera::ShiftView(Vector2 pixels) const {
    // The shift is a fraction of the editor's rectangle: 100 pixels of a width of 1000 give 0.1.
    mainCamera->lensShift = worldspaceViewCamera->lensShift = pixels / _itemGUIPixelRect.Size();
}

void AvatarCamera::CalculateNewPosition(float dx) {
    // A drag across the whole screen is one full turn; 270 of 1080 pixels add 90 degrees. The
    // remainder keeps its sign, so the angle stays between -360 and 360.
    currentAngleXZ = std::fmod(currentAngleXZ + dx / float(Screen().width) * 360, 360.0f);
    SetCameraTransformation();
}

Vector3 AvatarCamera::CalculatePosition(float angle, float radius, const Vector3& centre) {
    // Angle 0 points along +z and 90 along +x, at the height of the centre.
    return centre + radius * Vector3(std::sin(angle * DegToRad), 0, std::cos(angle * DegToRad));
}

Vector3 AvatarCamera::OrbitPoint(float angle, float height) const {
    const Vector3 slot = ActiveHolder().Position();
    return CalculatePosition(angle, _inboundZoomDist, {slot.x, height, slot.z});
}

void AvatarCamera::LookAtActiveSlot() const {
    const Vector3 slot = ActiveHolder().Position();
    // Aims at the slot at the camera's own height, which keeps the view level.
    GetTransform().LookAt({slot.x, GetTransform().Position().y, slot.z});
}

void AvatarCamera::SetCameraTransformation() {
    const auto& slot = UI::WardrobeGUI::ActiveSlot;
    if (!slot || !slot->SlotHolder) return;
    GetTransform().SetPosition(OrbitPoint(currentAngleXZ, GetTransform().Position().y));
    LookAtActiveSlot();
}

void AvatarCamera::RepositionAuxiliaryCameras() {
    Transform& background = outfitBackgroundCamera->GetTransform();
    background.SetPosition({ActiveHolder().Position().x, background.Position().y, background.Position().z});
}

// Moves the recorded way back sideways to the slot that is active now, and the camera's target
// with it. The card must be set already.
void AvatarCamera::ReSetStartRoutineParameters() {
    _startCameraPos.x = _targetItemUIPosition.x = ActiveHolder().Position().x;
    _startOutfitPlanePos.x = _planeTransform->Position().x;
}

// Into the item editor.

Routine AvatarCamera::StartItemGUI(SlotList focusedAvatars, Ref<Transform> plane) {
    // Set first, because ShowFrame and CropPattern work on this card.
    _planeTransform = plane;
    RecordActiveAvatars(focusedAvatars);
    Start(MoveAvatarsAside(true));
    PlaySound(AvatarAudio::EDIT_OUTFIT_SOUND);
    ShowFrame(false);

    // The row may still be gliding, so the way back leads to the slot and not to where the camera has got to.
    const Vector3 from = GetTransform().Position();
    _startCameraPos = {ActiveHolder().Position().x, from.y, from.z};
    _targetItemUIPosition.x = _startCameraPos.x;
    _startOutfitPlanePos = plane->Position();
    _startOutfitPlaneScale = plane->LocalScale();

    // The card is to fill the view from where the camera will stand.
    const Vector3 forward = GetTransform().Forward(), holderScale = ActiveHolder().LocalScale();
    // The distance is measured along the view from the camera's final place, not from where it is
    // now.
    const float distance = std::abs(glm::dot(_startOutfitPlanePos - _targetItemUIPosition, forward));
    // With a field of view of 60 degrees and a distance of 10, the view is about 11.5 high; a
    // rectangle of 800 by 1000 makes it about 9.2 wide.
    const float height = 2 * distance * std::tan(mainCamera->fieldOfView / 2 * DegToRad);
    const float width = height * _itemGUIPixelRect.width / _itemGUIPixelRect.height;
    const Vector3 planePosition = _targetItemUIPosition + forward * distance;
    // Dividing by the holder's scale cancels what the card takes from it: under a holder scaled by
    // 2, the local scale is halved.
    const Vector3 planeScale{width / holderScale.x, height / holderScale.y, 1};

    co_await Utils::Tween(tweenDuration, [&](float t) {
        const float c = tweenCurve.Evaluate(t);
        SetPixelRects(_wardrobePixelRect, _itemGUIPixelRect, c);
        GetTransform().SetPosition(Lerp(from, _targetItemUIPosition, c));
        plane->SetPosition(Lerp(_startOutfitPlanePos, planePosition, c));
        plane->SetLocalScale(Lerp(_startOutfitPlaneScale, planeScale, c));
        CropPattern();
    });
    // The card stays behind the figure, whichever way the view is turned.
    outfitBackgroundCamera->GetTransform().SetParent({});
}

void AvatarCamera::RecordActiveAvatars(const SlotList& slots) {
    _movedAvatars.clear();
    for (const auto& slot : slots) {
        // The first slot in the list stays where it is and gets no entry.
        if (slot == slots.front()) continue;
        const Vector3 home = slot->SlotHolder->Position();
        // Avatars leave on the side where they stand. With the active slot at x 0, one at 3 goes
        // to 13 and one at -3 to -13; one at the same x goes right.
        const float side = home.x >= ActiveHolder().Position().x ? 1 : -1;
        _movedAvatars.push_back({slot, home, home + Axis::Right * side * AsideDistance});
    }
}

void AvatarCamera::PlaceMovedAvatars(float shareAside) const {
    for (const auto& [slot, home, aside] : _movedAvatars) {
        // A holder may have gone since its place was recorded.
        if (slot->SlotHolder) slot->SlotHolder->SetPosition(Lerp(home, aside, shareAside));
    }
}

Routine AvatarCamera::MoveAvatarsAside(bool expand) {
    co_await Utils::Tween(avatarMoveDuration, [&](float t) {
        // The last step uses exactly 1, so the avatars reach their places whatever value the curve
        // ends on.
        const float c = t < 1 ? tweenCurve.Evaluate(t) : 1;
        PlaceMovedAvatars(expand ? c : 1 - c);
        avatarGUI->ChangeCanvasAlpha(Clamp01((expand ? curveExpand : curveShrink).Evaluate(t)));
    });
    SlotList moved;
    for (const MovedSlot& entry : _movedAvatars) moved.push_back(entry.slot);
    wardrobeGUI->HandlePostMoveSideAvatars(moved);
}

// Back to the wardrobe.

Routine AvatarCamera::ReturnToWardrobeRoutine() {
    EndDrag();
    // The orbit is skipped when the view already faces the default way.
    if (DeltaAngle(defaultAngleXZ, currentAngleXZ) != 0) co_await OrbitBack();
    // OrbitBack moves the transform but leaves the angle as it was, since it reads the angle for
    // its path and duration.
    currentAngleXZ = defaultAngleXZ;

    PlaySound(AvatarAudio::SWOOSH_SOUND);
    // Attached again only after the orbit, so that the card's camera stands still during the turn
    // and travels with the main one from here on.
    outfitBackgroundCamera->GetTransform().SetParent(GetTransform());
    const Vector3 planePosition = _planeTransform->Position(), planeScale = _planeTransform->LocalScale();
    Start(MoveInAvatars());

    bool fading = false;
    co_await Utils::Tween(tweenDuration, [&](float t) {
        const float c = tweenCurve.Evaluate(t);
        SetPixelRects(_itemGUIPixelRect, _wardrobePixelRect, c);
        GetTransform().SetPosition(Lerp(GetTransform().Position(), _startCameraPos, c));
        _planeTransform->SetPosition(Lerp(planePosition, _startOutfitPlanePos, 2 * c));
        _planeTransform->SetLocalScale(Lerp(planeScale, _startOutfitPlaneScale, c));
        CropPattern();
        // The exchange starts the fade once, in the first step past 60 percent.
        if (t > 0.6f && !std::exchange(fading, true)) Start(ChangeCanvasAlpha());
    });

    ShowFrame(true);
    const auto slot = UI::WardrobeGUI::ActiveSlot;
    slot->OutfitButtons->Owner().SetActive(true);
    slot->TakeSnapshot(false, true);
    slot->SetLastSnapshotAsThumbnail();
    // The wardrobe comes back a frame later: together with the snapshot it made the longest frame of leaving the
    // editor. The interface stays locked until it stands.
    co_await NextFrame();
    ZavureZezorod::Instance->ChangeAppState(ZavureZezorodState::WARDROBE);
}

std::vector<Vector3> AvatarCamera::CreateInterimXZPoints(float targetXZ, float height) const {
    const float delta = DeltaAngle(currentAngleXZ, targetXZ);
    // The span must be above zero. A turn of 100 degrees with a span of 30 takes 4 steps of 25
    // degrees, which makes 5 points with both ends.
    const int steps = int(std::ceil(std::abs(delta) / InterimSpanAngle()));
    if (steps <= 1) return {OrbitPoint(targetXZ, height)};

    std::vector<Vector3> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(OrbitPoint(currentAngleXZ + delta * float(i) / float(steps), height));
    return points;
}

Routine AvatarCamera::OrbitBack() {
    const Vector3 from = GetTransform().Position();
    std::vector<Vector3> controls = CreateInterimXZPoints(defaultAngleXZ, from.y);
    // The present position leads the list, so even a short turn, which yields a single point, has
    // two controls for the curve.
    controls.insert(controls.begin(), from);
    const auto trajectory = Interpolate::NewBezier(Interpolate::Ease(Interpolate::EaseType::Linear), controls, 1);

    // The duration grows with the angle: a half turn takes about 3.14 times `durationPerRadian`.
    const float radians = std::abs(DeltaAngle(defaultAngleXZ, currentAngleXZ)) * DegToRad;
    co_await Utils::Tween(durationPerRadian * radians, [&](float t) {
        // The curve's value picks the nearest point: of 101 points, 0.5 picks index 50. The clamp
        // keeps an overshooting curve within the list.
        GetTransform().SetPosition(
            trajectory[std::lrint(Clamp01(animCurve.Evaluate(t)) * float(trajectory.size() - 1))]);
        LookAtActiveSlot();
    });
}

Routine AvatarCamera::MoveInAvatars() {
    wardrobeGUI->SetAllAvatarsActive(true);
    co_await Utils::Tween(avatarMoveInDuration,
                          [&](float t) { PlaceMovedAvatars(t < 1 ? 1 - tweenCurve.Evaluate(t) : 0); });
    // The recorded places are used up; until the next StartItemGUI there is nothing to move.
    _movedAvatars.clear();
}

Routine AvatarCamera::ChangeCanvasAlpha() {
    co_await Utils::Tween(alphaChangeDuration, [&](float t) { avatarGUI->ChangeCanvasAlpha(t); });
}

void AvatarCamera::SetPixelRects(const Rect& from, const Rect& to, float t) const {
    // Opposite corners are blended separately, so position and size change together. The three
    // cameras share the result to keep their pictures aligned.
    const Rect pixels = Rect::FromMinMax(Lerp(from.Min(), to.Min(), t), Lerp(from.Max(), to.Max(), t));
    for (const auto& camera : {mainCamera, outfitBackgroundCamera, worldspaceViewCamera}) camera->SetPixelRect(pixels);
}

void AvatarCamera::CropPattern() const {
    // Keeps the pattern undistorted while the card changes shape. A card grown 2 times in width
    // and 4 times in height shows (0.5, 1) of the texture with an offset of (0.25, 0): the middle
    // half of its width and all of its height.
    const Vector2 growth = Vector2(_planeTransform->LocalScale()) / Vector2(_startOutfitPlaneScale);
    const Vector2 shown = growth / std::max(growth.x, growth.y);
    BackgroundPlaneMeshRenderer()->OwnMaterial()->SetVector("_MainTex_ST", {shown, (1.0f - shown) / 2.0f});
}

void AvatarCamera::ShowFrame(bool shown) const {
    _planeTransform->Find("OutfitPlaneFrame")->Owner().GetComponent<Renderer>()->SetEnabled(shown);
}

}  // namespace PLIX::AB
