/*
 * Turns mouse or single-finger input into scrolling of the wardrobe row, and lets the row settle
 * on one slot. A press in the scroll area begins a drag, moves shift _scrollXTarget, and the
 * release picks the tapped slot or else the nearest one. OnFrame makes the camera glide towards
 * _scrollXTarget, while the routine started by SlideTo waits for it to come close before it calls
 * ChangeActiveAvatar. _prevPointerPosition holds a value just while a drag is under way, which
 * both ReadMouse and that routine test.
 */
#include <algorithm>

#include "assets/storage/asset_cache.h"
#include "assets/storage/material_reference_counter.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "engine/core/clock.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/queries.h"
#include "frame/rendering/rendering_layers.h"
#include "frame/ui/screen.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

namespace {

constexpr float TapTravel = 0.15f;        ///< In pixels.
constexpr float ArrivalDistance = 0.15f;  ///< From here on, a slot counts as in front of the camera.

float XOf(const SlotPtr& slot) { return slot->SlotHolder->Position().x; }
Transform& MainCamera() { return ZavureZezorod::AvatarKiroCamera->GetTransform(); }

}  // namespace

void WardrobeGUI::OnFrame() {
    if (_allAvatars.empty()) return;
    if (Input::WasKeyPressed(Key::N)) MaterialReferenceCounter::Print();
    if (Input::WasKeyPressed(Key::M)) AssetCache::PrintCache();
    Input::IsTouchSupported() ? ReadTouches() : ReadMouse();
    // A tap may just have handed the camera to the item editor.
    if (IsEnabled()) SetCameraPosition(false);
}

void WardrobeGUI::ReadTouches() {
    // One finger is followed by its id, so others that come down later are ignored. If it vanished
    // or was cancelled, _hitAvatar is cleared first, and the release then settles the row without
    // counting as a tap.
    if (_touchId >= 0) {
        const std::optional<Touch> touch = Input::FindTouch(_touchId);
        if (touch && touch->phase == TouchPhase::Moved) OnDragWardrobe(touch->position);
        if (touch && !touch->IsLifted()) return;
        if (!touch || touch->phase == TouchPhase::Canceled) _hitAvatar = nullptr;
        _touchId = -1;
        OnCeaseDragWardrobe();
    } else if (Input::Touches().size() == 1) {
        const Touch touch = Input::Touches().front();
        if (touch.phase == TouchPhase::Began && OnBeginDragWardrobe(touch.position)) _touchId = touch.fingerId;
    }
}

void WardrobeGUI::ReadMouse() {
    if (!_prevPointerPosition) {
        if (Input::WasMousePressed()) OnBeginDragWardrobe(Input::MousePosition());
    } else if (Input::IsMouseHeld()) {
        OnDragWardrobe(Input::MousePosition());
    } else {
        OnCeaseDragWardrobe();
    }
}

bool WardrobeGUI::OnBeginDragWardrobe(Vector2 position) {
    // A drag stops downloads when it ends, and would take a share that is under way with them.
    if (ZavureZezorodGUI::InterfaceLock || ZavureZezorod::AppState != ZavureZezorodState::WARDROBE) return false;
    if (AB::AvatarCamera::IsPointerOverUIObject(position)) return false;
    if (!Utils::GetScreenRect(*WardrobeScrollAreaRect).Contains(position)) return false;

    _editAvatar = ActiveSlot;
    HideControls(ActiveSlot);
    _wardrobeDragLock = Lock();
    _prevPointerPosition = position;
    _accumDelta = 0;

    const Ray ray = AvatarCamera->Camera()->ScreenPointToRay(position);
    // The picker's collider is a child of the slot holder, so the parent of what was hit
    // identifies the slot. A miss still begins a drag, just without a slot to tap.
    if (const auto hit = Physics::Raycast(ray, 100, Layers::MaskOf(SceneLayers::AvatarPicker))) {
        const auto slot =
            std::ranges::find(_allAvatars, hit->collider->GetTransform().Parent(), &AvatarSlot::SlotHolder);
        if (slot != _allAvatars.end()) _hitAvatar = *slot;
    }
    return true;
}

void WardrobeGUI::OnDragWardrobe(Vector2 position) {
    HideControls(ActiveSlot);
    const Vector2 delta = position - *std::exchange(_prevPointerPosition, position);
    // Adds up the path, not the net shift, so a pointer that moves away and comes back is no tap.
    _accumDelta += glm::length(delta);
    // Dragging left by a quarter of the screen at an _inputScale of 0.4 moves the target right by
    // 0.1 * SmoothFactor spacings.
    const float travel = _inputScale * SmoothFactor * -delta.x / float(Screen().width) * Spacing();
    _scrollXTarget = std::clamp(_scrollXTarget + travel, XOf(_allAvatars.front()) - DefaultBoundsSize.x,
                                XOf(_allAvatars.back()) + DefaultBoundsSize.x);
}

void WardrobeGUI::OnCeaseDragWardrobe() {
    _prevPointerPosition.reset();
    // The member is emptied before the unlocking action runs, so each drag unlocks once.
    std::exchange(_wardrobeDragLock, {})();
    const SlotPtr previous = std::exchange(_editAvatar, {});
    const SlotPtr hit = std::exchange(_hitAvatar, {});
    const SlotPtr tapped = _accumDelta < TapTravel ? hit : nullptr;

    const SlotPtr closest = TargetClosestAvatarToCamera();
    const SlotPtr target = tapped ? tapped : closest;
    _scrollXTarget = XOf(target);
    // Only a figure that is about to be replaced by its picture, or to be edited, needs one.
    if (tapped || target != previous) SnapshotActiveFigure();
    if (target != previous) ResetEditAvatar(previous);

    if (tapped == ActiveSlot && tapped->AnimatedGO()) return OnTapActiveSlot(tapped);
    // Skipped just when the row falls back to the active slot while its loadingOutfit is set.
    // Otherwise the slide runs even for an unchanged slot, as it also brings back the controls
    // that the drag hid.
    if (target != ActiveSlot || !target->loadingOutfit) SlideTo(target);
}

void WardrobeGUI::OnTapActiveSlot(const SlotPtr& slot) {
    // The buttons come back first, since editing may be refused.
    SetAvatarControlsState(true, slot, false);
    if (!_isScrolling) TriggerEditAvatar(slot, EDIT_AVATAR_FRAME_BUTTON);
}

void WardrobeGUI::ResetEditAvatar(const SlotPtr& slot) const {
    if (!slot->HasThumbnail()) return;
    slot->SetActiveAvatarOutfitThumbnailSprite(false);
    SetAvatarControlsState(false, slot, false);
}

// The part of the remaining distance to cover in this frame. The constant adds a little to each
// step, so even a frame of zero length gives 0.0025 * SmoothFactor.
float WardrobeGUI::GlideShare() const { return (Time::Delta() + 0.0025f) * SmoothFactor; }

void WardrobeGUI::SetCameraPosition(bool fast) {
    Vector3 position = MainCamera().Position();
    // Compared in hundredths and before the move, so the flag still holds in the frame of arrival.
    // From 1.003 to 1.006 the rounded values are 100 and 101: this call snaps to the target, and
    // the next one clears the flag.
    _isScrolling = std::lround(position.x * 100) != std::lround(_scrollXTarget * 100);
    // The glide would never quite arrive, and a target halfway between two hundredths would scroll for ever.
    const bool arrives = fast || std::abs(_scrollXTarget - position.x) < 0.005f;
    position.x = arrives ? _scrollXTarget : Lerp(position.x, _scrollXTarget, GlideShare());
    MainCamera().SetPosition(position);
}

// Also moves _scrollXTarget onto the slot it returns. On a tie the earlier slot in the row wins.
// The row must not be empty, which OnFrame checks before it reads input.
SlotPtr WardrobeGUI::TargetClosestAvatarToCamera() {
    SlotPtr closest =
        std::ranges::min(_allAvatars, {}, [&](const SlotPtr& slot) { return std::abs(XOf(slot) - _scrollXTarget); });
    _scrollXTarget = XOf(closest);
    return closest;
}

void WardrobeGUI::StopAvatarSlideSelectionRoutine() {
    _slideAvatarCameraToTargetRoutine.Stop();
    // A stopped routine does not reach its own line that clears this.
    _wardrobeAutoSliding = false;
}

void WardrobeGUI::SlideTo(SlotPtr slot) {
    StopAvatarSlideSelectionRoutine();
    _slideAvatarCameraToTargetRoutine = Start(SlideAvatarCameraToTarget(std::move(slot)));
}

Routine WardrobeGUI::SlideAvatarCameraToTarget(SlotPtr slot) {
    ActiveSlot = slot;
    PlaySound(AvatarAudio::ROLLOVER_SOUND);
    // Counted from ActiveSlot, which therefore has to be set first.
    _animatedAvatars = FindAvatars(_viewableAnimatedAvatars, true);
    ReSetSideAvatars();
    if (slot->AnimatedGO()) {
        slot->ToggleAvatarAnimatedState(true);
    } else {
        // The routine does not move the camera itself; it waits for the steps that OnFrame takes.
        _wardrobeAutoSliding = true;
        while (std::abs(_scrollXTarget - MainCamera().Position().x) > ArrivalDistance) co_await NextFrame();
        _wardrobeAutoSliding = false;
        ChangeActiveAvatar(slot);
    }
    co_await Seconds{0.5f};
    // A drag may have begun during the pause, and its hidden controls must stay hidden.
    if (ActiveSlot->AnimatedGO() && !_prevPointerPosition) SetAvatarControlsState(true, ActiveSlot, false);
}

}  // namespace PLIX::AB::UI
