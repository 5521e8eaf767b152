/*
 * Runs the item editor's panels: the category tabs, the drawer with the item list, the randomize
 * button and the skin tones. Setup picks the phone or the tablet set of rects and has to come
 * before the rest, which works on the chosen set. ToggleActive then fits tabs and skin tones to
 * the edited figure, and ShowItemGUIWindows records a start and an end for each panel and slides
 * them in. A tap on a tab moves the drawer between its half-open and its expanded place.
 * _activeFieldType is Undefined while no category is open, and that decides whether a tap opens
 * the drawer or just changes the list.
 */
#include "screens/picker/item_gui.h"

#include "assets/storage/asset_cache.h"
#include "avatar/figure/avatar.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "builder/tracking_ab.h"
#include "frame/enums.h"
#include "frame/ui/controls.h"
#include "frame/ui/routines.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

namespace {

// Tabs carry no type of their own: the object's name must be the name of an ItemType value. TabOf
// makes the same link the other way round.
ItemType TypeOfTab(const Component& tab) { return Utils::TryParseEnum<ItemType>(tab.Name()); }

// The locators are read anew on every call, so a panel still lands correctly if the layout moves
// them during a slide.
void PutBetween(Transform& panel, const Transform& from, const Transform& to, float share) {
    panel.SetPosition(Lerp(from.Position(), to.Position(), share));
}

}  // namespace

void ItemGUI::OnWake() {
    _canvasGroup = Owner().GetOrAddComponent<CanvasGroup>();
    Utils::ToggleCanvasGroup(_canvasGroup, false);
}

void ItemGUI::Setup(ZavureZezorodGUI::DeviceType device) {
    _phone = device == ZavureZezorodGUI::DeviceType::PHONE;
    randomizeButtonT->SetPivot(_phone ? Anchor::TopRight : Anchor::TopLeft);
    (_phone ? itemGUIRectT_Tablet : itemGUIRectT_Phone)->Owner().SetActive(false);
    _activeItemGUIRectT = _phone ? itemGUIRectT_Phone : itemGUIRectT_Tablet;
    _activeItemGUICategoriesContentRectT =
        _phone ? itemGUICategoriesContentRectT_Phone : itemGUICategoriesContentRectT_Tablet;
    _activeItemGUIItemListContentRectT =
        _phone ? itemGUIItemListContentRectT_Phone : itemGUIItemListContentRectT_Tablet;
    _itemGUIExpandedPositionRectT = _phone ? itemGUIPhoneExpanded : itemGUITabletExpanded;
    _itemGUIEndPositionRectT = _phone ? itemGUIPhoneEnd : itemGUITabletEnd;

    // The indicator is created under the list that was just chosen, so this has to follow the
    // assignments above.
    _itemLoadingIndicator = Instantiate(itemLoadingIndicatorTemplate, _activeItemGUIItemListContentRectT);
    _itemLoadingIndicator->SetActive(false);
}

// Dereferences the active slot without a check. Whatever asks for drafts, tabs or skin tones
// therefore needs a slot to be active first.
Avatar& ItemGUI::EditedAvatar() { return *WardrobeGUI::ActiveSlot->Component; }

// The list is a copy, so dropping the unsupported drafts does not touch the storage. An empty
// result is what hides a tab in FindAvailableItemTypes.
std::vector<ItemDraftPtr> ItemGUI::DraftsOf(ItemType type) {
    auto drafts = ItemStorage::GetAllDraftsWithType(type, EditedAvatar().FigureType(), false);
    std::erase_if(drafts, [](const ItemDraftPtr& draft) { return !draft->Supported; });
    return drafts;
}

bool ItemGUI::HasNewItems(ItemType type) {
    return std::ranges::any_of(DraftsOf(type), [](const auto& draft) { return ItemStorage::IsNewItemForUser(*draft); });
}

// Falls back on default preferences when none are assigned, so callers need no null check.
ZavureZezorodItemLoadPreferencesSO ItemGUI::Preferences() const {
    return itemLoadPreferences ? *itemLoadPreferences : ZavureZezorodItemLoadPreferencesSO();
}

void ItemGUI::CheckUnloadAllUnusedAssets() const {
    if (Preferences().UnloadResourcesOnEachCategoryLoad) AssetCache::PruneMaterialsCache();
}

void ItemGUI::ToggleActive(bool isActive) {
    if (isActive) {
        FindAvailableItemTypes();
        // Reset first, so that a figure without a matching group does not keep the previous
        // figure's. ShowSkinColor and ShowItemGUIWindows both take an empty reference to mean that
        // there are no skin tones to show.
        _activeSkintoneToggleGroupT = {};
        for (const auto& group : AllSkintonesToggleGroups) {
            // A group belongs to a figure type by the end of its name, an underscore and the
            // type's name.
            const bool fits = group->Name().ends_with("_" + EnumName(EditedAvatar().FigureType()));
            group->Owner().SetActive(fits);
            if (fits) _activeSkintoneToggleGroupT = group;
        }
        ShowSkinColor();
    } else {
        Clear();
    }
    SetEnabled(isActive);
}

void ItemGUI::Clear() {
    // Marks the drawer as closed, so the next tap on a tab opens it instead of merely swapping the
    // list.
    _activeFieldType = ItemType::Undefined;
    _selectedField = {};
    ClearItemCategorySession();
    EndFlash();
    StopAllRoutines();
    for (const auto& tab : _activeItemGUICategoriesContentRectT->Children()) {
        UISetExtensions::Set(*tab->Owner().GetComponent<Toggle>(), false);
    }
    CheckUnloadAllUnusedAssets();
}

void ItemGUI::ShowSkinColor() const {
    if (!_activeSkintoneToggleGroupT) return;
    // Silently, so that the handler only ever hears of the user's own taps.
    for (const auto& toggle : _activeSkintoneToggleGroupT->Owner().GetComponentsInChildren<Toggle>()) {
        UISetExtensions::Set(*toggle, toggle->Name().ends_with(EditedAvatar().SkinMaterialID));
    }
}

// The panels.

RoutineHandle ItemGUI::Animate(float duration, std::function<void(float)> step) {
    // One handle serves every panel motion. Stopping the old one keeps two tweens from pulling the
    // same panels to different places.
    _motion.Stop();
    return _motion = Start(Utils::Tween(duration, [this, step = std::move(step)](float t) {
               // Clamping keeps a curve that overshoots from carrying panels beyond their
               // locators. The view is shifted after the step because it is computed from where
               // the drawer now stands.
               step(Clamp01(avatarCamera->tweenCurve.Evaluate(t)));
               KeepFigureClearOfDrawer();
           }));
}

// The figure moves by half of what the drawer covers, as that is how far the middle of the free
// area moves. A drawer 400 from its start shifts the view by 200, and by 100 once the group has
// faded to an alpha of 0.5, so the view glides back during the fade. Before the first show there
// is no track and nothing happens.
void ItemGUI::KeepFigureClearOfDrawer() const {
    const auto track = _panels.find(_activeItemGUIRectT);
    if (track == _panels.end()) return;
    const Vector2 covered = _activeItemGUIRectT->Position() - track->second.start->Position();
    avatarCamera->ShiftView(covered / 2.0f * _canvasGroup->alpha);
}

Routine ItemGUI::ShowItemGUIWindows() {
    Utils::ToggleCanvasGroup(_canvasGroup, true);
    const bool skins = EditedAvatar().FigureType() == AvatarType::Puppet && _activeSkintoneToggleGroupT;
    // Tracks are rebuilt on each show, or a skin tone panel of the previous figure would go on
    // being moved.
    _panels.clear();
    if (skins) {
        _panels[_activeSkintoneToggleGroupT] = _phone ? Track{skinColorLocatorPhoneStart, skinColorLocatorPhoneEnd}
                                                      : Track{skinColorLocatorTabletStart, skinColorLocatorTabletEnd};
    }
    // On a tablet the button's place depends on whether the skin tones are shown as well; on a
    // phone it is the same either way.
    _panels[randomizeButtonT] = _phone ? Track{randomizeLocatorPhoneStart, randomizeLocatorPhoneEnd}
                                : skins
                                    ? Track{randomizeLocatorTabletPuppetStart, randomizeLocatorTabletPuppetEnd}
                                    : Track{randomizeLocatorTabletBricklingStart, randomizeLocatorTabletBricklingEnd};
    _panels[_activeItemGUIRectT] = {_phone ? itemGUIPhoneStart : itemGUITabletStart, _itemGUIEndPositionRectT};

    for (const auto& tab : _activeItemGUICategoriesContentRectT->Children()) {
        tab->Find("NewItems")->Owner().SetActive(HasNewItems(TypeOfTab(*tab)));
    }
    co_await Animate(panelSlideDuration, [this](float share) {
        for (const auto& [panel, track] : _panels) PutBetween(*panel, *track.start, *track.end, share);
    });
}

Routine ItemGUI::HideItemGUIWindows() {
    // Taps are refused from the first frame of the fade, while the panels can still be seen.
    _canvasGroup->blocksPointer = false;
    co_await Animate(panelFadeDuration, [this](float share) { _canvasGroup->alpha = 1 - share; });
    // MoveAsideItemGUIWindows sets the alpha back to 1, so the group is switched off right after
    // it. Nothing is awaited in between, and no frame can show the panels at full strength.
    MoveAsideItemGUIWindows();
    Utils::ToggleCanvasGroup(_canvasGroup, false);
}

void ItemGUI::MoveAsideItemGUIWindows() {
    _canvasGroup->alpha = 1;
    for (const auto& [panel, track] : _panels) panel->SetPosition(track.start->Position());
    EndFlash();
}

// Opening and closing share one formula: a quarter of the way through closing, opening is 0.75. As
// the drawer expands, the randomize button travels back to its start. Its track is looked up with
// at(), so ShowItemGUIWindows must have run before.
RoutineHandle ItemGUI::SlideDrawer(bool open) {
    return Animate(panelSlideDuration, [this, open](float share) {
        const float opening = open ? share : 1 - share;
        const Track& dice = _panels.at(randomizeButtonT);
        PutBetween(*_activeItemGUIRectT, *_itemGUIEndPositionRectT, *_itemGUIExpandedPositionRectT, opening);
        PutBetween(*randomizeButtonT, *dice.end, *dice.start, opening);
    });
}

// The list is changed after the slide has finished, and the lock is released last. The action is
// taken by value because the routine outlives the call that started it.
Routine ItemGUI::FullOpenItemPanels(Action unlock) {
    co_await SlideDrawer(true);
    OnChangedItemType();
    unlock();
}

Routine ItemGUI::HalfCloseItemPanels(Action unlock) {
    co_await SlideDrawer(false);
    unlock();
}

// The tabs.

Ref<Toggle> ItemGUI::TabOf(ItemType type) const {
    // Gives null for a type that has no tab, which ChangeCategoryToggleState passes over.
    const auto tab = _activeItemGUICategoriesContentRectT->Find(EnumName(type));
    return tab ? tab->Owner().GetComponent<Toggle>() : nullptr;
}

void ItemGUI::ChangeCategoryToggleState(ItemType type, bool on) const {
    if (const auto tab = TabOf(type)) tab->SetIsOn(on);
}

void ItemGUI::FindAvailableItemTypes() {
    for (const auto& tab : _activeItemGUICategoriesContentRectT->Children()) {
        const ItemType type = TypeOfTab(*tab);
        // A tab needs both a place on the figure for its type and at least one supported draft.
        tab->Owner().SetActive(!EditedAvatar().GetAllConnectionsForItemType(type).empty() && !DraftsOf(type).empty());
    }
}

// The toggle has already switched when this runs, so IsOn tells the new state. From Undefined, a
// tap on a tab opens the drawer, a tap on another one swaps the list, and a second tap on that one
// closes the drawer.
void ItemGUI::ItemCategoryPointerClickHandler(SceneObject& tab) {
    const auto toggle = tab.GetComponent<Toggle>();
    const ItemType type = TypeOfTab(*toggle);
    if (ZavureZezorodGUI::InterfaceLock || !toggle->IsInteractable()) {
        // A lock that leaves the canvases alone has not kept the tab from switching.
        toggle->SetIsOn(false);
        return ChangeCategoryToggleState(_activeFieldType, true);
    }
    // Each way out below has to call this once, either directly or at the end of the routine it is
    // passed to; otherwise the interface stays locked.
    const Action unlock = avatarGUI->LockAndHandler(false, true);

    if (!toggle->IsOn()) {
        PlaySound(AvatarAudio::OPEN_DRAWER_SOUND);
        _activeFieldType = ItemType::Undefined;
        ClearItemCategorySession();
        Start(HalfCloseItemPanels(unlock));
        return;
    }
    TrackingAB::Instance().TrackCustom("Show Avataritems Group", EnumName(type));
    // The exchange stores the new type and yields the old one in a single step, and the old one
    // tells whether the drawer was closed.
    if (std::exchange(_activeFieldType, type) == ItemType::Undefined) {
        PlaySound(AvatarAudio::OPEN_DRAWER_SOUND);
        Start(FullOpenItemPanels(unlock));
    } else {
        PlaySound(AvatarAudio::PRESS_SOUND);
        OnChangedItemType();
        unlock();
    }
}

}  // namespace PLIX::AB::UI
