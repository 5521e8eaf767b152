/*
 * Carries out what the user does with outfits in the wardrobe's row: adding a random one, choosing
 * the profile outfit, saving again after a failed save, and opening and closing the editor. Most
 * actions take the interface lock, send a request through OutfitProcedures and finish in its
 * callback. The `unlock` action travels with the work, and whichever path ends it, be it success,
 * popup or routine, has to call it, or the interface stays locked. Slots are swapped around the
 * active figure, which is photographed before it is destroyed.
 */
#include <algorithm>

#include "assets/entities/request_operator.h"
#include "assets/types/texture_asset.h"
#include "avatar/figure/avatar.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "builder/stage/shared_fx_manager.h"
#include "builder/tracking_ab.h"
#include "engine/ui/ui.h"
#include "frame/enums.h"
#include "frame/utils/collections.h"
#include "model/compound_entity_tracker.h"
#include "screens/haptic_controller.h"
#include "screens/picker/item_gui.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

void WardrobeGUI::CreateNewRandomAvatar(const std::string& figureTypeName) {
    CreateNewRandomAvatar(figureTypeName, {});
}

// `again` is the outfit of a failed attempt, or null for a fresh one. A press while the interface
// is locked, the row is dragged or another screen is open is dropped without a sound.
void WardrobeGUI::CreateNewRandomAvatar(const std::string& figureTypeName, OutfitDraftPtr again) {
    if (ZavureZezorodGUI::InterfaceLock || IsDraggingWardrobe()) return;
    if (ZavureZezorod::AppState != ZavureZezorodState::WARDROBE) return;
    HapticController::DoHapticFeedback();
    TrackingAB::Instance().TrackCustom("Add new", figureTypeName);
    // The row is full once it holds AvatarCountLimit slots. The popup is handed the lock and frees
    // it.
    if (int(_allAvatars.size()) >= AvatarCountLimit) return ShowPopup(MAX_AVATARS, Lock());

    // An outfit that may have been stored after all is tried again, so that the inventory is asked for it first.
    if (again) again->Reset();
    const auto outfit =
        again ? again : OutfitStorage::GenerateNewRandomOutfit(Utils::TryParseEnum<AvatarType>(figureTypeName));
    // From here on the lock is held until PostNewAvatarRoutine ends or the user answers the
    // failure popup.
    const Action unlock = Lock();
    ForgetOrders();
    RequestOperator::Instance().StopDownloads({1, 2});
    PlaySound(AvatarAudio::NEW_OUTFIT_SOUND);

    // The picture needs the live figure, so it is taken before the figure is destroyed. The next
    // lines then show it in the figure's place.
    SnapshotActiveFigure();
    ActiveSlot->DestroyFigure();
    ActiveSlot->SetActiveAvatarOutfitThumbnailSprite(true);
    SetAvatarControlsState(false, ActiveSlot, false);

    // Read before the new slot is created, because that one joins at the front. It is also the
    // slot to return to if the upload fails.
    const SlotPtr first = _allAvatars.front();
    const SlotPtr slot = CreateNewAvatarSlot(outfit, false);
    // One spacing to the left of the former first slot: with that at x = -4 and a spacing of 2,
    // the new one stands at -6.
    PlaceSlot(slot, AvatarPositions[first] - Axis::Right * Spacing());
    _scrollXTarget = AvatarPositions[slot].x;
    ActiveSlot = slot;
    _animatedAvatars = {slot};
    slot->OutfitLoadingIndicatorSetActive(true);

    // The slot is in the row and active before the answer comes, so a failure has to take it out
    // again.
    OutfitProcedures::UploadNewRandomOutfit(outfit, Guarded(this, [=, this](EntityStatus status, const EntityPtr&) {
                                                if (status != EntityStatus::Complete)
                                                    return OnNewAvatarFailed(slot, first, figureTypeName, unlock);
                                                RefreshViewableAvatarCount();
                                                ChangeActiveAvatar(slot);
                                                Start(PostNewAvatarRoutine(slot, unlock));
                                            }));
}

// Holds the lock until the new figure is there, and a little longer, so that the user cannot act
// on a slot that is still being filled.
Routine WardrobeGUI::PostNewAvatarRoutine(SlotPtr slot, Action unlock) {
    while (_awaitingFigure) co_await NextFrame();
    if (!slot->AnimatedGO()) {
        // A popup that says so frees the lock when it goes. An order can also end with neither, when the focus has
        // moved on or the figure could not be placed; then nobody else would.
        if (!PopupGUI->ActivePopupName()) unlock();
        co_return;
    }
    co_await NextFrame();
    co_await Seconds{0.41f};
    unlock();
}

void WardrobeGUI::OnNewAvatarFailed(SlotPtr slot, SlotPtr previous, const std::string& figureTypeName, Action unlock) {
    CompoundEntityTracker::Instance().UnloadCompoundEntity(slot->Outfit, true);
    // Both answers to the popup begin with this: the failed slot goes, the former first slot
    // becomes active again and the lock is freed.
    const Action withdraw = Guarded(this, [=, this] {
        RemoveSlot(slot);
        ActiveSlot = previous;
        _scrollXTarget = AvatarPositions[previous].x;
        unlock();
    });
    ShowPopup(INTERNET_LOSS_NEW_AVATAR,
              Guarded(this,
                      [=, this] {
                          withdraw();
                          // The earlier figure may have been destroyed when the attempt began, so
                          // the focus has to be set on this slot anew.
                          ChangeActiveAvatar(previous);
                      }),
              Guarded(this, [=, this] {
                  // Must come before the new attempt, which would return at once while the
                  // interface is locked. The captured slot keeps its outfit alive after it has
                  // left the row.
                  withdraw();
                  // An outfit whose upload is unsettled is sent again as it is. Otherwise null
                  // makes the next attempt generate a new one.
                  CreateNewRandomAvatar(figureTypeName,
                                        OutfitProcedures::IsUnsettled(slot->Outfit) ? slot->Outfit : nullptr);
              }));
}

void WardrobeGUI::OnActiveToggleValueChanged(Toggle& toggle, SlotPtr slot) {
    // The mark moves only when the server agrees, and cannot be taken off by hand.
    const bool switchedOn = toggle.IsOn();
    // Puts the toggle back without notifying, so this handler is not called again. Pressing an
    // unmarked toggle sends a request and leaves it unmarked for now; pressing the marked one just
    // leaves it marked.
    toggle.SetIsOn(!switchedOn, Notify::No);
    if (!switchedOn) return;
    PlaySound(AvatarAudio::CLICK_SOUND);
    if (ZavureZezorodGUI::InterfaceLock || _wardrobeAutoSliding) return;
    if (ZavureZezorod::AppState != ZavureZezorodState::WARDROBE) return;

    SnapshotActiveFigure();
    // Only a saved outfit can become the profile's. For an unsaved one, the same press tries the
    // save again.
    slot->Outfit->IsSaved ? SelectProfileSlot(slot, Lock()) : SaveUnsavedSlot(slot, Lock());
}

// Nothing in the row changes until the request succeeds. On failure the popup takes over the lock,
// and the former mark stands.
void WardrobeGUI::SelectProfileSlot(SlotPtr slot, Action unlock) {
    TrackingAB::Instance().TrackCustom("Selected Standard Avatar", EnumName(slot->Outfit->FigureType));
    OutfitProcedures::SelectProfileOutfit(slot->Outfit, Guarded(this, [=, this](EntityStatus status, const EntityPtr&) {
                                              if (status != EntityStatus::Complete)
                                                  return ShowPopup(INTERNET_LOSS_SET_PROFILE_AVATAR, unlock);
                                              PlaySound(AvatarAudio::CELEBRATE_SOUND);
                                              SetProfileSlot(slot);
                                              _scrollXTarget = AvatarPositions[slot].x;
                                              unlock();
                                              ChangeActiveAvatar(slot);
                                          }));
}

void WardrobeGUI::SaveUnsavedSlot(SlotPtr slot, Action unlock) {
    OutfitProcedures::UploadOutfit(slot->Outfit, Guarded(this, [=, this](EntityStatus status, const EntityPtr&) {
                                       if (status != EntityStatus::Complete)
                                           return ShowPopup(INTERNET_LOSS_FINISHED_EDIT, unlock);
                                       // Lets the next press on this slot's toggle select the
                                       // outfit, and lets it be edited again.
                                       slot->Outfit->IsSaved = true;
                                       SetAvatarActiveToggleState(slot, false);
                                       // The picture stays, but its address must follow the
                                       // outfit's path as it stands after the upload.
                                       if (const auto thumbnail = slot->Outfit->Thumbnail())
                                           thumbnail->Args.FullUrl = slot->Outfit->ImagePath;
                                       // The edit was stored after all, in place of the version beside it.
                                       if (ProfileSlot && !Utils::Has(OutfitStorage::Outfits, ProfileSlot->Outfit))
                                           SetProfileSlot(slot);
                                       // When slots were dropped, closing the gap takes time, so
                                       // CloseUpRow receives the lock instead of it being freed
                                       // here.
                                       if (!DropReplacedSlots()) return unlock();
                                       CloseUpRow(unlock);
                                   }));
}

void WardrobeGUI::TriggerEditAvatar(SlotPtr slot, const std::string& trackingName) {
    // EditAvatar reads the outfit from the live figure, so a slot that is loading or has none is
    // turned away.
    if (slot->loadingOutfit || !slot->AnimatedGO()) return;
    // Kept for OnFinishEditAvatar, which puts an edited preset's original one spacing to the right
    // of this place.
    _lastAvatarPosition = GetRightMostAvatarPosition();
    TrackingAB::Instance().TrackCustom(trackingName);
    EditAvatar(std::move(slot));
}

// Prepares the row for the editor and hands over to StartItemGUI, which frees the lock.
void WardrobeGUI::EditAvatar(SlotPtr slot) {
    if (_wardrobeAutoSliding || ZavureZezorod::AppState != ZavureZezorodState::WARDROBE) return;
    // Saving an edited preset adds a slot.
    if (!slot->Outfit->UserOutfit && int(_allAvatars.size()) >= AvatarCountLimit) return ShowPopup(MAX_AVATARS, Lock());
    if (!slot->Outfit->IsSaved) return;

    TrackingAB::Instance().TrackNavigation("Zavurezezorod:customize");
    StopAvatarSlideSelectionRoutine();
    _scrollXTarget = AvatarPositions[slot].x;
    SetCameraPosition(true);
    // Written down before the editor opens, so it describes the figure without any of the coming
    // changes.
    ZavureZezorodGUI::StoredSessionOutfitJson = slot->Component->MakeOutfitJsonFromAvatarProperties();
    // Should the outfit need a slot of its own again, this is its picture.
    if (!slot->HasThumbnail()) SnapshotActiveFigure();

    for (const SlotPtr& other : _allAvatars) {
        // The side avatars stay visible because the camera's move into the editor still involves
        // them.
        if (!std::ranges::count(SideAvatars, other)) other->SlotHolder->Owner().SetActive(false);
    }
    slot->OutfitButtons->Owner().SetActive(false);
    SetEnabled(false);
    Start(StartItemGUI(slot, Lock()));
}

Routine WardrobeGUI::StartItemGUI(SlotPtr slot, Action unlock) {
    WardrobeFullRect->Owner().GetComponent<CanvasGroup>()->blocksPointer = false;
    // The camera finishes its move before the editor's windows come in. Each step is awaited, so
    // the order holds however long they take.
    co_await Start(AvatarCamera->StartItemGUI(SideAvatars, slot->Background));
    ItemGUI->ToggleActive(true);
    co_await Start(ItemGUI->ShowItemGUIWindows());
    if (const auto effects = SharedFXManager::Instance()) effects->TogglePSRevealMask(false);

    // Only now are the other figures let go, since the neighbours were needed during the camera's
    // move. The active one stays for editing.
    for (const SlotPtr& other : _allAvatars) {
        if (other == ActiveSlot) continue;
        other->DestroyFigure();
        other->SlotHolder->Owner().SetActive(false);
    }
    AvatarCamera->SetEnabled(true);
    unlock();
    ZavureZezorod::Instance->ChangeAppState(ZavureZezorodState::ITEM_EDITTING);
    ZavureZezorod::Instance->AvatarAudio->PlayReactionSound(slot->Outfit->FigureType == AvatarType::Brickling);
}

void WardrobeGUI::OnFinishEditAvatar(EntityResultHandler callback) {
    const SlotPtr slot = ActiveSlot;
    // Must be filled before the update starts, because the callback replaces the slot's outfit.
    // OnFailUpdateAvatar relies on it as well.
    _preEdit = {slot->Outfit, slot == ProfileSlot, slot->Snapshot, slot->thumbnailUIElement->GetRectTransform().Size()};
    const bool userOutfit = slot->Outfit->UserOutfit;

    const auto onSaved = [=, this](EntityStatus status, const EntityPtr& outfit) {
        slot->UpdateOutfit(std::static_pointer_cast<OutfitDraft>(outfit));
        slot->SlotHolder->Owner().name = slot->Outfit->Name;
        // Editing a preset makes a new outfit in this slot, so the preset gets a slot of its own
        // at the right end: with the last one at x = 4 and a spacing of 2, it stands at 6.
        if (!userOutfit) PlaceSlot(RestorePreEditOutfit(true), _lastAvatarPosition + Axis::Right * Spacing());
        // The mark stays with the edited version, not with the restored original.
        if (_preEdit.wasProfile) SetProfileSlot(slot);
        // Its new thumbnail is taken once the camera is back in the wardrobe.
        callback(status, outfit);
    };
    OutfitProcedures::UpdateOutfit(ZavureZezorod::Instance->Provider(), Guarded(this, onSaved), *slot->Component,
                                   slot->Outfit, userOutfit, _preEdit.wasProfile);
}

/// Gives the outfit from before the edit a slot again. It stays hidden until the camera brings the row back.
SlotPtr WardrobeGUI::RestorePreEditOutfit(bool addLast) {
    SlotPtr slot = CreateNewAvatarSlot(_preEdit.outfit, addLast);
    slot->SlotHolder->Owner().SetActive(false);
    slot->Outfit->Reset();
    // Snapshot and size belong together: the image was fitted to the camera's view in the
    // wardrobe, and that size is brought back with it.
    slot->Snapshot = _preEdit.snapshot;
    slot->thumbnailUIElement->GetRectTransform().SetSize(_preEdit.thumbnailSize);
    ShowThumbnail(slot);
    SetAvatarActiveToggleState(slot, false);
    RefreshViewableAvatarCount();
    return slot;
}

void WardrobeGUI::OnFailUpdateAvatar() {
    // Only a user's own outfit is restored here. A preset has its slot back through
    // OnFinishEditAvatar.
    if (_preEdit.outfit->UserOutfit) {
        // The row grows to the left: the camera remembers where the other slots were, and puts them back there.
        const Vector3 start = AvatarPositions[_allAvatars.front()];
        PlaceSlot(RestorePreEditOutfit(false), start - Axis::Right * Spacing());
    }
    // Marks the edit as not stored, which sends a press on its toggle to SaveUnsavedSlot and keeps
    // it out of the editor.
    ActiveSlot->Outfit->IsSaved = false;
    // The profile goes back to the version from before the edit. The search relies on that outfit
    // having a slot again, so it comes after the restoring.
    if (_preEdit.wasProfile) SetProfileSlot(*std::ranges::find(_allAvatars, _preEdit.outfit, &AvatarSlot::Outfit));
    SetAvatarActiveToggleState(ActiveSlot, false);
}

}  // namespace PLIX::AB::UI
