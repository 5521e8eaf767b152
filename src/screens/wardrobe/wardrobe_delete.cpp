/*
 * Deletes an avatar in steps that hand the release of the interface lock from one to the next. A
 * tap pauses the figure and asks; on confirmation a saved outfit is deleted only once a successor
 * has its figure, while a plainly unsaved one just leaves the local store. The slot then goes, the
 * row glides together and the successor takes the focus. _saveDeleteAvatarSlot marks the slot from
 * the tap until it is removed, or until the deletion is cancelled or abandoned.
 */
#include "assets/entities/request_operator.h"
#include "avatar/figure/avatar.h"
#include "avatar/service/avatar_generator.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/animation_players.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/tracking_ab.h"
#include "engine/ui/ui.h"
#include "frame/utils/collections.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

void WardrobeGUI::DeleteAvatarButtonHandler(SlotPtr slot) {
    if (!slot || slot == _saveDeleteAvatarSlot || ZavureZezorod::AppState != ZavureZezorodState::WARDROBE) return;
    _saveDeleteAvatarSlot = slot;
    StopAvatarSlideSelectionRoutine();
    // The capture calls Lock() as the lambda is made, so the interface is already locked while the
    // animation pauses, not just once the panel opens.
    const Action ask = Guarded(this, [this, slot, unlock = Lock()] { ShowDeletePanel(slot, unlock); });
    slot->animationPlayer ? slot->animationPlayer->PauseAnimation(ask) : ask();
}

void WardrobeGUI::ShowDeletePanel(SlotPtr slot, Action unlock) {
    // Clearing the mark lets the same slot be asked about again; DeleteAvatarButtonHandler would
    // otherwise ignore the next tap on it.
    const Action cancel = Guarded(this, [=, this] {
        _saveDeleteAvatarSlot = nullptr;
        unlock();
        if (slot->animationPlayer) slot->animationPlayer->ResumeAnimation();
    });
    // The lock is not released here but travels on with the deletion, whose last step releases it.
    const Action confirm = Guarded(this, [=, this] { ConfirmDeleteAvatarButtonHandler(unlock); });
    const bool wide = Screen().width > Screen().height;
    const auto panel =
        PopupGUI->ShowPopUpPanel(wide ? DELETE_AVATAR_TABLET : DELETE_AVATAR, true, cancel, cancel, confirm);

    slot->TakeSnapshotAndSetItAsThumbnail(true);
    const auto image = panel->Find("OutfitImage")->Owner().GetComponent<RawImage>();
    image->texture = slot->Snapshot;
    const float height = image->GetRectTransform().Size().y;
    // The height stays and the width follows the camera that took the picture: at a height of 400
    // and an aspect of 0.75 the image becomes 300 wide.
    image->GetRectTransform().SetSize({height * ScreenshotCamera::Instance->GetCamera()->Aspect(), height});
}

/// The slots that could take the focus: the neighbour first, then the rest of the row, each once.
SlotList WardrobeGUI::SuccessorsOf(const SlotPtr& doomed) const {
    // In a row A B C D, deleting B rotates to B C D A and leaves C D A. Deleting D has no right
    // neighbour, so the row is reversed to D C B A and leaves C B A.
    SlotList slots = _allAvatars;
    const auto place = slots.begin() + IndexOf(doomed);
    if (place + 1 == slots.end()) {
        std::ranges::reverse(slots);
    } else {
        std::ranges::rotate(slots, place);
    }
    // The server does not know an unsaved outfit, so that cannot become the profile outfit.
    std::erase_if(slots, [&](const SlotPtr& slot) {
        return slot == doomed || (doomed == ProfileSlot && !slot->Outfit->IsSaved);
    });
    return slots;
}

void WardrobeGUI::ConfirmDeleteAvatarButtonHandler(Action unlock) {
    const SlotPtr doomed = _saveDeleteAvatarSlot;
    TrackingAB::Instance().TrackCustom("Delete Avatar");
    StopAvatarSlideSelectionRoutine();
    SetAvatarControlsState(false, doomed, true);

    const SlotList successors = SuccessorsOf(doomed);
    // An outfit whose save may have been stored after all is looked for in the inventory first.
    if (doomed->Outfit->IsSaved || OutfitProcedures::IsUnsettled(doomed->Outfit) || successors.empty()) {
        // An empty list comes here too, and DownloadNextAvatar answers it with a popup that
        // abandons the deletion. That keeps the last avatar, and it makes front() in the other
        // branch valid.
        ForgetOrders();
        RequestOperator::Instance().StopDownloads({1, 2});
        DownloadNextAvatar(unlock, successors);
    } else {
        // No figure is built beforehand on this path; ChangeActiveAvatar orders it after the
        // glide.
        OutfitStorage::RemoveOutfit(doomed->Outfit);
        PostDeleteAvatar(successors.front(), unlock);
    }
}

/// Nothing is deleted before another avatar stands ready to take its place.
void WardrobeGUI::DownloadNextAvatar(Action unlock, SlotList candidates) {
    const Action abandon = Guarded(this, [=, this] { AbandonDelete(unlock); });
    if (candidates.empty()) return ShowPopup(INTERNET_LOSS_DELETE_AVATAR, abandon);
    if (!ZavureZezorod::HasInternetConnection()) {
        // The retry keeps the whole list, because a missing connection says nothing against the
        // candidates.
        return ShowPopup(INTERNET_LOSS_DELETE_AVATAR, abandon,
                         Guarded(this, [=, this] { DownloadNextAvatar(unlock, candidates); }));
    }
    // Any result but None, a cancelled download included, drops the front candidate: C D A becomes
    // D A, then A, then the empty list that ends in the popup above. A candidate that already has
    // its figure reports None at once.
    DownloadAndPlaceAvatarIntoSlot(candidates.front(), true, [=, this](AvatarErrorLoadCode code) {
        if (code == AvatarErrorLoadCode::None) return DeleteOnServer(unlock, candidates.front());
        DownloadNextAvatar(unlock, {candidates.begin() + 1, candidates.end()});
    });
}

void WardrobeGUI::DeleteOnServer(Action unlock, SlotPtr next) {
    const auto onDeleted = [=, this](EntityStatus status, const EntityPtr&) {
        // The profile may have moved although the delete after it failed.
        if (OutfitProcedures::TargetUserOutfit == next->Outfit) SetProfileSlot(next);
        if (status == EntityStatus::Complete) return PostDeleteAvatar(next, unlock);
        // The slot stays in the row, so the busy mark set on confirmation has to come off.
        HideControls(_saveDeleteAvatarSlot);
        ShowPopup(INTERNET_LOSS_DELETE_AVATAR, Guarded(this, [=, this] { AbandonDelete(unlock); }));
    };
    OutfitProcedures::DeleteAvatar(next->Outfit, ProfileSlot ? ProfileSlot->Outfit : nullptr,
                                   _saveDeleteAvatarSlot->Outfit, Guarded(this, onDeleted));
}

void WardrobeGUI::AbandonDelete(Action unlock) {
    // The mark goes before the focus is set again, because OrderFigure keeps figures that are out
    // of focus for as long as a deletion is marked.
    const SlotPtr slot = std::exchange(_saveDeleteAvatarSlot, {});
    unlock();
    if (slot->AnimatedGO()) {
        ChangeActiveAvatar(slot);
        if (slot->animationPlayer) slot->animationPlayer->ResumeAnimation();
    } else {
        // It cannot be built, and another try would only lead here again.
        for (const SlotPtr& other : _allAvatars) other->DestroyFigure();
        SetAvatarControlsState(false, slot, false);
    }
}

void WardrobeGUI::PostDeleteAvatar(SlotPtr next, Action afterMove) {
    RemoveSlot(std::exchange(_saveDeleteAvatarSlot, {}));
    DropReplacedSlots();
    // Must be set before CloseUpRow, which aims the camera at the active slot's place and focuses
    // that slot after the glide.
    ActiveSlot = next;
    HideControls(next);
    CloseUpRow(std::move(afterMove));
}

bool WardrobeGUI::DropReplacedSlots() {
    // Collected first, so that the row is not being walked while RemoveSlot takes slots out of it.
    SlotList gone;
    for (const SlotPtr& slot : _allAvatars) {
        if (!Utils::Has(OutfitStorage::Outfits, slot->Outfit)) gone.push_back(slot);
    }
    for (const SlotPtr& slot : gone) {
        if (slot == ProfileSlot) ProfileSlot = nullptr;
        RemoveSlot(slot);
    }
    return !gone.empty();
}

void WardrobeGUI::CloseUpRow(Action afterMove) {
    // The first remaining slot is the anchor and keeps its place. Only the target places change
    // here; MoveAvatarsRoutine does the moving, and the camera gets its own target below.
    PositionAvatars(_allAvatars.front()->SlotHolder->Position(), false, true);
    _scrollXTarget = AvatarPositions[ActiveSlot].x;
    Start(MoveAvatarsRoutine(std::move(afterMove)));
}

Routine WardrobeGUI::MoveAvatarsRoutine(Action afterMove) {
    PlaySound(AvatarAudio::ROLLOVER_SOUND);
    const SlotPtr last = _allAvatars.back();
    // Every frame covers a share of what is left, so the gap shrinks without closing: with a share
    // of 0.1, a gap of 4.2 becomes 3.78, then 3.402. Below 0.01 the loop ends and the slots are
    // set exactly. The row closes toward its first slot, so the last has the farthest to go and
    // decides for the others.
    do {
        for (const SlotPtr& slot : _allAvatars) {
            slot->SlotHolder->SetPosition(Lerp(slot->SlotHolder->Position(), AvatarPositions[slot], GlideShare()));
        }
        co_await NextFrame();
    } while (std::abs(last->SlotHolder->Position().x - AvatarPositions[last].x) > 0.01f);
    for (const SlotPtr& slot : _allAvatars) slot->SlotHolder->SetPosition(AvatarPositions[slot]);

    // In this order, because a figure that fails takes the lock again.
    afterMove();
    ChangeActiveAvatar(ActiveSlot);
}

}  // namespace PLIX::AB::UI
