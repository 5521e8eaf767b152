/*
 * Builds and maintains the row of outfit slots: creation, removal, placement, and the buttons and
 * toggle on each card. CreateAvatarSelection makes a slot for each stored outfit, places the row
 * and hands over to the wardrobe state. _allAvatars holds the slots from left to right, and
 * AvatarPositions keeps a target position for each of them. Code that changes the row has to keep
 * these two and the viewable count in step. The button states all pass through ShowButtons,
 * whether the figure changes its look with them or not.
 */
#include <algorithm>

#include "assets/types/texture_asset.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/outfits/outfit_storage.h"
#include "engine/graphics/camera.h"
#include "engine/ui/ui.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/themes.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/widgets.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

namespace {

SceneObject& ControlOf(const AvatarSlot& slot, std::string_view path) {
    return slot.OutfitButtons->Find(path)->Owner();
}

}  // namespace

// Needs ZavureZezorodGUI::Device to be set already, and must run before slots are made, since each
// card copies _shareAvatarText.
void WardrobeGUI::SetupWardrobe() {
    _inputScale = ZavureZezorodGUI::Device == ZavureZezorodGUI::DeviceType::TABLET ? 1 : 0.4f;
    PrefferedViewableAnimatedAvatars = 1;
    _shareAvatarText = Localized("GUI/ShareAvatarOutftitBackgroundButton");
    ToggleARSharing(false);
}

void WardrobeGUI::OnQuit() {
    // A figure that is hidden behind its thumbnail does not hear of the end, and would take it for a leak.
    for (const SlotPtr& slot : _allAvatars) {
        if (slot->AnimatedGO() && !slot->AnimatedGO()->IsActive()) slot->DestroyFigure();
    }
}

void WardrobeGUI::OnDestroy() {
    // ActiveSlot is static and would otherwise keep its slot alive after this object is gone.
    ActiveSlot = ProfileSlot = nullptr;
    AvatarPositions.clear();
}

// Locks at once, without the loading indicator, and returns the action that unlocks. Whoever calls
// this must see that the action is run.
Action WardrobeGUI::Lock() const { return AvatarGUI->LockAndHandler(false, true); }

void WardrobeGUI::ShowPopup(const char* panel, Action dropped, Action first) const {
    PopupGUI->ShowPopUpPanel(panel, true, std::move(dropped), std::move(first));
}

void WardrobeGUI::CreateAvatarSelection() {
    for (const auto& outfit : OutfitStorage::GetAllTypedOutfits(AvatarType::Universal)) {
        const SlotPtr slot = CreateNewAvatarSlot(outfit, true);
        if (outfit == OutfitProcedures::TargetUserOutfit) ProfileSlot = slot;
    }
    // Without a slot for the user's outfit the first one is active and no toggle is on. With no
    // outfits at all, at() throws.
    ActiveSlot = ProfileSlot ? ProfileSlot : _allAvatars.at(0);
    for (const SlotPtr& slot : _allAvatars) SetAvatarActiveToggleState(slot, slot == ProfileSlot);
    RefreshViewableAvatarCount();
    // The first holder stays where it is and the others line up to its right. The camera can jump
    // to the active slot only after that, as its x is not final before.
    PositionAvatars(_allAvatars.front()->SlotHolder->Position(), false, false);
    _scrollXTarget = ActiveSlot->SlotHolder->Position().x;
    SetCameraPosition(true);

    SetEnabled(true);
    ZavureZezorod::Instance->HideLoadingScreen();
    ZavureZezorod::Instance->ChangeAppState(ZavureZezorodState::WARDROBE);
    ChangeActiveAvatar(ActiveSlot);
}

// Adds the slot at either end but does not place it: its entry in AvatarPositions is a placeholder
// until PlaceSlot or PositionAvatars runs. The caller also has to refresh the viewable count.
SlotPtr WardrobeGUI::CreateNewAvatarSlot(std::shared_ptr<OutfitDraft> outfit, bool addLast) {
    Transform& holder = Instantiate(AvatarSlotTemplate)->GetTransform();
    holder.SetParent(AvatarMasterHook);
    if (!addLast) holder.SetAsFirstSibling();
    // Read here because the outfit is moved into the slot further down.
    holder.Owner().name = outfit->Name;

    // Numbers grow outwards from the first card, so existing ones never change: with 0, 1, 2 in
    // the row, a slot added last gets 3 and one added in front gets -1.
    const int card = _allAvatars.empty() ? 0 : addLast ? _allAvatars.back()->card + 1 : _allAvatars.front()->card - 1;
    const Ref<Transform> background = holder.Find("OutfitBackground");
    auto slot =
        std::make_shared<AvatarSlot>(holder, std::move(outfit), background, background->Find("OutfitButtons"), card);
    _allAvatars.insert(addLast ? _allAvatars.end() : _allAvatars.begin(), slot);
    AvatarPositions[slot] = {};
    SetupOutfitBackground(slot);
    return slot;
}

void WardrobeGUI::SetupOutfitBackground(const SlotPtr& slot) {
    const auto toggle = ControlOf(*slot, "SetActiveOutfitToggle").GetComponent<Toggle>();
    // The handlers hold the slot by shared pointer, so it lives at least as long as they do.
    toggle->onValueChanged.Add(this, [this, toggle, slot](bool) { OnActiveToggleValueChanged(*toggle, slot); });

    const auto button = [&](std::string_view name) { return ControlOf(*slot, name).GetComponent<Button>(); };
    button("DeleteOutfitButton")->onClick.Add(this, [this, slot] { DeleteAvatarButtonHandler(slot); });
    button("EditOutfitButton")->onClick.Add(this, [this, slot] { TriggerEditAvatar(slot, EDIT_AVATAR_PENCIL_BUTTON); });
    button("ShareAvatarButton")->onClick.Add(this, [this, slot] { OnShareButtonClicked(slot); });
    button("ShareAvatarButton")->GetImage()->sprite = EnabledShareButtonSprite;

    const auto caption = ControlOf(*slot, "ShareAvatarButton/ShareAvatarText").GetComponent<Label>();
    caption->text = _shareAvatarText;
    if (OverrideFont) caption->font = OverrideFont;
    SetStencilTag(slot);
}

// Takes the slot by value, since a reference into one of the lists would not survive the erasing.
// ActiveSlot, ProfileSlot and the places of the remaining slots are left to the caller.
void WardrobeGUI::RemoveSlot(SlotPtr slot) {
    slot->DestroyFigure();
    Destroy(slot->SlotHolder->Owner());
    for (SlotList* list : {&_allAvatars, &_animatedAvatars, &SideAvatars}) std::erase(*list, slot);
    AvatarPositions.erase(slot);
    RefreshViewableAvatarCount();
}

// Needs a slot that is not null. The toggles are set for the whole row, so that the previous one
// goes off.
void WardrobeGUI::SetProfileSlot(SlotPtr slot) const {
    ProfileSlot = std::move(slot);
    OutfitProcedures::TargetUserOutfit = ProfileSlot->Outfit;
    for (const SlotPtr& each : _allAvatars) SetAvatarActiveToggleState(each, each == ProfileSlot);
}

// Gives the size of the row, one past the last index, if the slot is not in it.
int WardrobeGUI::IndexOf(const SlotPtr& slot) const {
    return int(std::ranges::find(_allAvatars, slot) - _allAvatars.begin());
}

// _isScrolling is refreshed only by SetCameraPosition, so while this object is disabled an old
// value could remain and is not counted.
bool WardrobeGUI::IsBusy() const { return IsDraggingWardrobe() || _awaitingFigure || (IsEnabled() && _isScrolling); }

void WardrobeGUI::RefreshViewableAvatarCount() {
    // At least one, but no more than there are slots: an empty row gives 0. std::clamp would not
    // do here, as its upper bound may then lie below the lower one.
    _viewableAnimatedAvatars = std::min(std::max(PrefferedViewableAnimatedAvatars, 1), int(_allAvatars.size()));
}

void WardrobeGUI::PlaceSlot(const SlotPtr& slot, const Vector3& position) {
    AvatarPositions[slot] = position;
    slot->SlotHolder->SetPosition(position);
}

// Takes the position of the first slot; with 1 for its x and a spacing of 2, the row stands at 1,
// 3 and 5. With onlySmoothAvatarPosition the holders stay put and only the targets in
// AvatarPositions change.
void WardrobeGUI::PositionAvatars(Vector3 relativePosition, bool setCameraPos, bool onlySmoothAvatarPosition) {
    for (int index = 0; const SlotPtr& slot : _allAvatars) {
        const Vector3 target = relativePosition + Axis::Right * (Spacing() * float(index++));
        AvatarPositions[slot] = target;
        if (!onlySmoothAvatarPosition) slot->SlotHolder->SetPosition(target);
    }
    if (setCameraPos) SetCameraPosition(true);
}

// Nearest first, the right neighbour before the left. In a row of five with index 1 active, a
// count of 3 gives 1, 2, 0, or 2, 0, 3 without the active one. Fewer come back if the row runs
// out.
SlotList WardrobeGUI::FindAvatars(int count, bool includeActiveAvatar) const {
    SlotList found;
    const int active = IndexOf(ActiveSlot), size = int(_allAvatars.size());
    const auto take = [&](int index) {
        if (index >= 0 && index < size && int(found.size()) < count) found.push_back(_allAvatars[index]);
    };
    if (includeActiveAvatar) take(active);
    for (int distance = 1; distance < size; ++distance) {
        take(active + distance);
        take(active - distance);
    }
    return found;
}

Vector3 WardrobeGUI::GetRightMostAvatarPosition() const {
    // A start value far to the left, which is also what an empty row returns.
    Vector3 rightMost(-0x1p31f);
    for (const SlotPtr& slot : _allAvatars) {
        if (slot->SlotHolder->Position().x > rightMost.x) rightMost = slot->SlotHolder->Position();
    }
    return rightMost;
}

void WardrobeGUI::SetAllAvatarsActive(bool state) const {
    for (const SlotPtr& slot : _allAvatars) slot->SlotHolder->Owner().SetActive(state);
}

void WardrobeGUI::HandlePostMoveSideAvatars(const SlotList& moved) const {
    for (const SlotPtr& slot : moved) {
        if (!IsAnimated(slot) && !slot->AnimatedGO()) ShowThumbnail(slot);
    }
}

void WardrobeGUI::SetAvatarControlsState(bool state, const SlotPtr& slot, bool deleteIndicatorState) const {
    slot->ToggleAvatarAnimatedState(state);
    ShowButtons(*slot, state, deleteIndicatorState);
}

void WardrobeGUI::HideControls(const SlotPtr& slot, bool busy) const {
    // Never through the still look: switching the rig off would restart its animation.
    slot->ToggleAvatarAnimatedState(bool(slot->AnimatedGO()));
    ShowButtons(*slot, false, busy);
}

// While busy, the buttons keep their active state and only the image of the delete button changes.
// Its object is left alone because the busy indicator is its child.
void WardrobeGUI::ShowButtons(const AvatarSlot& slot, bool shown, bool busy) const {
    SceneObject& remove = ControlOf(slot, "DeleteOutfitButton");
    if (!busy) {
        ControlOf(slot, "EditOutfitButton").SetActive(shown);
        SetUpDefaultShareButtonUI(*ControlOf(slot, "ShareAvatarButton").GetComponent<Button>(), shown);
        // The last remaining slot offers no delete button, so the row cannot be emptied this way.
        remove.SetActive(shown && slot.Outfit->UserOutfit && _allAvatars.size() > 1);
    }
    remove.GetComponent<UiImage>()->SetEnabled(shown);
    ControlOf(slot, "DeleteOutfitButton/DeleteOutfitButtonIndicator").SetActive(busy);
}

void WardrobeGUI::SetUpDefaultShareButtonUI(Button& shareButton, bool state) const {
    shareButton.Owner().SetActive(state);
    shareButton.GetImage()->sprite = defaultShareSprite;
    // The label may have been switched off, and an ordinary search would not find it then.
    shareButton.Owner().GetComponentInChildren<Label>(Search::IncludeInactive)->Owner().SetActive(true);
    Transform& transform = shareButton.GetTransform();
    transform.SetLocalPosition({0.7f, transform.LocalPosition().y, transform.LocalPosition().z});
}

void WardrobeGUI::SetAvatarActiveToggleState(const SlotPtr& slot, bool targetOnState) const {
    SceneObject& mark = ControlOf(*slot, "SetActiveOutfitToggle");
    mark.SetActive(true);
    // Without notice, as this is no choice by the user and must not set off
    // OnActiveToggleValueChanged.
    mark.GetComponent<Toggle>()->SetIsOn(targetOnState, Notify::No);
    if (slot->Outfit->IsSaved) {
        // Going away, the component also paints the toggle white again.
        DestroyNow(Ref<Component>(mark.GetComponent<FlashRedOutfitActiveToggle>()));
    } else {
        mark.GetOrAddComponent<FlashRedOutfitActiveToggle>();
    }
}

}  // namespace PLIX::AB::UI
