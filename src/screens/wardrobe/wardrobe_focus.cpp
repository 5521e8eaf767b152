/*
 * Decides, whenever the focus changes, which slots get a live figure and which show a thumbnail.
 * ChangeActiveAvatar makes earlier orders outdated, picks the slots around the active one, orders
 * their missing figures and takes away those of the rest. An order runs through OrderFigure,
 * DownloadAndPlaceAvatarIntoSlot and PlaceFigure, and its number, compared with _latestOrder,
 * tells whether it may still retry or report a failure. Results can arrive after the focus has
 * moved or a slot has gone, so the callbacks look at the slot again before they act.
 */
#include <algorithm>

#include "assets/entities/request_operator.h"
#include "assets/types/texture_asset.h"
#include "avatar/figure/avatar.h"
#include "avatar/service/avatar_generator_service.h"
#include "builder/zavure_zezorod.h"
#include "screens/themes.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

using Code = AvatarErrorLoadCode;

namespace {

bool HasCompleteThumbnail(const AvatarSlot& slot) {
    const auto thumbnail = slot.Outfit->Thumbnail();
    return thumbnail && thumbnail->IsComplete();
}

}  // namespace

bool WardrobeGUI::IsAnimated(const SlotPtr& slot) const { return std::ranges::count(_animatedAvatars, slot) > 0; }

void WardrobeGUI::ChangeActiveAvatar(SlotPtr newActive) {
    ActiveSlot = newActive;
    ForgetOrders();
    // Thumbnails scheduled at priority 3 below are not among those stopped, so they carry on
    // across changes of focus. This comes after ForgetOrders so that orders cancelled here are
    // already outdated and do not retry.
    RequestOperator::Instance().StopDownloads({1, 2});
    _animatedAvatars = FindAvatars(_viewableAnimatedAvatars, true);
    ReSetSideAvatars();

    // The new figure comes first, so that what both wear stays loaded if it can be built at once.
    for (const SlotPtr& slot : SlotList(_animatedAvatars)) {
        if (slot->AnimatedGO()) {
            if (slot == newActive) SetAvatarControlsState(true, slot, false);
            SetStencilTag(slot);
        } else {
            OrderFigure(slot, slot == newActive);
        }
    }
    for (const SlotPtr& slot : SlotList(_allAvatars)) {
        if (!IsAnimated(slot)) {
            slot->DestroyFigure();
            slot->OutfitLoadingIndicatorSetActive(false);
            SetAvatarControlsState(false, slot, false);
        }
        // Shows a thumbnail that is already there; the callback below does the same for one that
        // arrives later.
        ShowThumbnail(slot);
        const auto show = [this, slot](EntityStatus status, const EntityPtr&) {
            if (status == EntityStatus::Complete) ShowThumbnail(slot);
        };
        StartNewOutfitThumbnailDownload(slot, show, 3, false);
    }
}

// Stops no download. It only outdates the numbers that running orders hold, so their results can
// no longer retry or open a popup.
void WardrobeGUI::ForgetOrders() {
    ++_latestOrder;
    _awaitingFigure = false;
}

void WardrobeGUI::OrderFigure(SlotPtr slot, bool isNextActiveAvatarSlot) {
    // If A holds order 5 and the focus moves to B, ForgetOrders makes the count 6 and B's order
    // makes it 7. When A's result arrives, 5 no longer matches and A's failure stays silent.
    const int order = ++_latestOrder;
    _awaitingFigure = true;
    if (!slot->Outfit->IsComplete()) slot->OutfitLoadingIndicatorSetActive(true);
    DownloadAndPlaceAvatarIntoSlot(slot, isNextActiveAvatarSlot, [=, this](Code code) {
        // Stands before the number check because an outdated order may still have placed a figure.
        // During a deletion the figure stays, since the slot may be the successor being prepared.
        if (!IsAnimated(slot) && slot != ActiveSlot) {
            // The focus has moved on.
            if (!_saveDeleteAvatarSlot) slot->DestroyFigure();
            slot->OutfitLoadingIndicatorSetActive(false);
        }
        if (order != _latestOrder) return;
        if (code == Code::Cancelled) {
            Start(OrderFigureAgain(slot, order));
        } else {
            _awaitingFigure = false;
            // Success comes this way too; the method returns at once for Code::None.
            AvatarDownloadFailed(code, slot, isNextActiveAvatarSlot);
        }
    });
}

// An order can join a download that has just been called off, and share its end.
Routine WardrobeGUI::OrderFigureAgain(SlotPtr slot, int order) {
    co_await NextFrame();
    // Whoever raised the number during that frame has also set _awaitingFigure, so an outdated
    // retry must leave the flag alone.
    if (order != _latestOrder) co_return;
    _awaitingFigure = false;
    if (slot == ActiveSlot && ZavureZezorod::Instance->AvatarGeneratorService) OrderFigure(slot, true);
}

// Calls `finished` before returning if the figure is already there, and not at all if the slot has
// lost its holder by the time the result arrives.
void WardrobeGUI::DownloadAndPlaceAvatarIntoSlot(SlotPtr slot, bool isNextActiveAvatarSlot, FigureHandler finished) {
    if (slot->AnimatedGO()) return finished(Code::None);
    const auto onResult = [=, this](Ref<SceneObject> rig, Code code) {
        if (!slot->SlotHolder || slot->AnimatedGO()) {
            // The slot has been removed, or another order was quicker.
            if (rig) SceneObjectExtensions::PLIXAvatarDestroy(rig);
            if (!slot->SlotHolder) return;
        } else if (rig) {
            PlaceFigure(slot, rig, isNextActiveAvatarSlot);
        }
        // The figure in the slot counts, not the code: an order that failed while another one
        // succeeded reports None.
        finished(slot->AnimatedGO() ? Code::None : code);
    };
    ZavureZezorod::Instance->AvatarGeneratorService->PlaceAvatarOrders(
        {{.Outfit = slot->Outfit, .AnimatedFigureTemplate = "ZavureZezorod", .Result = Guarded(this, onResult)}});
}

void WardrobeGUI::PlaceFigure(const SlotPtr& slot, Ref<SceneObject> rig, bool isNextActiveAvatarSlot) {
    slot->UpdateComponent(rig);
    Transform& transform = rig->GetTransform();
    // The parent has to be set first, because the local position and the turn that follow are
    // meant relative to the holder.
    transform.SetParent(slot->SlotHolder);
    transform.SetLocalPosition({});
    transform.Rotate({0, 180, 0});
    slot->Init(*Instantiate(AvatarShadowTemplate));

    slot->SetActiveAvatarOutfitThumbnailSprite(false);
    SetStencilTag(slot);
    slot->ToggleAvatarAnimatedState(slot == ActiveSlot);
    // During a drag the buttons stay hidden, even on the active slot.
    if (isNextActiveAvatarSlot) ShowButtons(*slot, slot == ActiveSlot && !_prevPointerPosition, false);
    SetAvatarActiveToggleState(slot, slot == ProfileSlot);
}

void WardrobeGUI::AvatarDownloadFailed(Code code, SlotPtr slot, bool isNextAvatarSlot) {
    if (code == Code::None || code == Code::Cancelled) return;
    slot->OutfitLoadingIndicatorSetActive(false);
    SetAvatarControlsState(false, slot, false);
    ShowThumbnail(slot);
    // A neighbour fails quietly and keeps its thumbnail; only the slot in focus interrupts the
    // user.
    if (slot != ActiveSlot) return;

    const Action unlock = Lock();
    // Without a connection the popup's action tries again, and for a broken user outfit it deletes
    // it. In other cases, such as BadDownload while online, it stays empty and the popup merely
    // unlocks.
    Action first;
    if (!ZavureZezorod::HasInternetConnection()) {
        first = Guarded(this, [=, this] {
            // Released before the new order, which takes the lock again if it fails too.
            unlock();
            if (slot == ActiveSlot) OrderFigure(slot, isNextAvatarSlot);
        });
    } else if (code != Code::BadDownload && code != Code::Unsupported && slot->Outfit->UserOutfit) {
        // The outfit itself is broken. A failed bundle or an item of a later version must never cost an avatar.
        first = Guarded(this, [=, this] {
            // ConfirmDeleteAvatarButtonHandler reads the slot from this mark. The lock is passed
            // on to it and not released here.
            _saveDeleteAvatarSlot = slot;
            ConfirmDeleteAvatarButtonHandler(unlock);
        });
    }
    ShowPopup(INTERNET_LOSS_WARDROBE_OUTFIT, unlock, first);
}

void WardrobeGUI::StartNewOutfitThumbnailDownload(SlotPtr slot, EntityResultHandler callback, int priority,
                                                  bool force) {
    if (HasCompleteThumbnail(*slot) || slot->Outfit->ImagePath.empty()) return;
    slot->Outfit->CreateThumbnail(force);
    const auto onEnded = [=](EntityStatus status, const EntityPtr& thumbnail) {
        // Failures end here without a word to the caller, as does any result for a slot that has
        // lost its holder.
        if (!slot->SlotHolder || (status != EntityStatus::Complete && status != EntityStatus::Cancelled)) return;
        if (callback) callback(status, thumbnail);
    };
    RequestOperator::Instance().ScheduleSingle(slot->Outfit->Thumbnail(), Guarded(this, onEnded),
                                               slot == ActiveSlot ? 1 : priority);
}

void WardrobeGUI::ShowThumbnail(const SlotPtr& slot) const {
    if (!HasCompleteThumbnail(*slot)) return;
    // Read beforehand and set again afterwards, so that showing the thumbnail does not change
    // whether the slot counts as loading.
    const bool stillLoading = slot->loadingOutfit;
    slot->SetActiveAvatarOutfitThumbnailSprite(true);
    slot->OutfitLoadingIndicatorSetActive(stillLoading);
    if (!slot->AnimatedGO()) slot->ToggleAvatarAnimatedState(false);
}

void WardrobeGUI::SnapshotActiveFigure() {
    const Ref<SceneObject> rig = ActiveSlot->AnimatedGO();
    if (rig && rig->IsActive()) ActiveSlot->TakeSnapshotAndSetItAsThumbnail(true);
}

void WardrobeGUI::SetStencilTag(const SlotPtr& slot) {
    // The preferred count starts at 0, and the remainder below needs at least 1. With a count of 3
    // the tags run 1, 2, 0, 1, so three figures tagged in a row get different ones.
    const int count = std::max(PrefferedViewableAnimatedAvatars, 1);
    _maskNumber = (_maskNumber + 1) % count;
    slot->SetStencilTag(_maskNumber, count,
                        *ZavureZezorod::Instance->themeData->CurrentTheme()->outfitPlaneMaskedMaterial);
    slot->ChangeRenderersStencilMat(count);
}

std::vector<std::shared_ptr<ItemDraft>> WardrobeGUI::GetAnimatedAvatarsItemDrafts(
    bool excludeActiveAvatarDrafts) const {
    // Nothing is merged: an item worn by two figures is listed twice.
    std::vector<std::shared_ptr<ItemDraft>> drafts;
    for (const SlotPtr& slot : _animatedAvatars) {
        if (excludeActiveAvatarDrafts && slot == ActiveSlot) continue;
        std::ranges::copy(slot->Outfit->GetItemDrafts(), std::back_inserter(drafts));
    }
    return drafts;
}

void WardrobeGUI::DestroyAnimatedAvatars() {
    for (const SlotPtr& slot : _allAvatars) {
        SetAvatarActiveToggleState(slot, false);
        SetAvatarControlsState(false, slot, false);
        slot->ThumbnailSetActive(false);
        slot->DestroyFigure();
    }
}

void WardrobeGUI::DestroyAllAvatars() {
    // A figure that arrives after this finds its slot neither animated nor active, and
    // OrderFigure's callback destroys it unless a deletion is marked.
    ForgetOrders();
    for (const SlotPtr& slot : _allAvatars) slot->DestroyFigure();
    // Both are static and would otherwise hold on to their slots beyond the life of this
    // component.
    ActiveSlot = ProfileSlot = nullptr;
    for (SlotList* list : {&_allAvatars, &_animatedAvatars, &SideAvatars}) list->clear();
}

}  // namespace PLIX::AB::UI
