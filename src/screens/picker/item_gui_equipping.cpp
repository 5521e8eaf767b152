/*
 * Dresses the edited avatar on a tile click, a random outfit or a new skin colour. A clicked item
 * is tested for collisions, unless it is essential, and goes to PlaceItem, which equips it on
 * _selectedField or refuses it and flashes the items in the way. While a flash runs,
 * _flashingEntries holds the renderers' own materials, so each path that changes the figure calls
 * EndFlash first; otherwise the old materials would later be put back over the new look. Changes
 * of items are followed by FindAvailableItemTypes, since the tabs depend on the avatar's fields.
 */
#include "avatar/figure/avatar.h"
#include "builder/log_categories.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/stage/animation_players.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/shared_fx_manager.h"
#include "builder/tracking_ab.h"
#include "engine/ui/canvas.h"
#include "frame/logger.h"
#include "screens/picker/picker_controls.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

namespace {

// Each flash takes two phases, one in the colliding material and one in the renderer's own: 3
// flashes make 6 phases of 0.1 s, so a refusal shows for about 0.6 s.
constexpr int FlashCount = 3;
constexpr float FlashSeconds = 0.1f;
/// The figure speaks when a draw from 0 to 100 exceeds this.
constexpr float ReactionThreshold = 80;

void React(ItemType type, int fieldID) {
    if (const auto player = WardrobeGUI::ActiveSlot->animationPlayer)
        player->PlayCustomAnimationType(fieldID, false, type);
}

}  // namespace

void ItemGUI::BeltItemPointerClickHandler(CollisionItem& ci, SceneObject& tile) {
    BaseItem& item = *ci.bi;
    TrackingAB::Instance().TrackCustom("Selected Item", item.Draft->GUID);
    if (!avatarGUI->MainCanvasGroup->interactable) return;

    Toggle& toggle = *tile.GetComponent<Toggle>();
    const bool essential = Avatar::IsEssential(item.Type());
    if (toggle.IsOn()) {
        // The test has to come before PlaceItem, which decides by ci.collidingItems.
        if (!essential) EditedAvatar().TestItemForCollisions(item, collisionTestParent->GetTransform());
        return PlaceItem(ci, toggle);
    }
    // An essential item can't be taken off: the click has already switched its tile off, so the
    // tile is switched on again and the figure stays as it is.
    if (essential) return toggle.SetIsOn(true);

    const Ref<BaseItem> worn = _selectedField->GetChildItem();
    if (!worn || worn->Draft != item.Draft) return;
    EndFlash();
    EditedAvatar().RemoveItem(worn, false, false);
    FindAvailableItemTypes();
    const auto player = WardrobeGUI::ActiveSlot->animationPlayer;
    if (player && _activeFieldType == ItemType::HandAccessory) player->ReturnToIdleAnimation();
}

void ItemGUI::PlaceItem(const CollisionItem& ci, Toggle& toggle) {
    const ConnectionInfo& own = ci.bi->BaseConnection->Info;
    // A colliding item on the same type and ID is no obstacle, since it gets replaced. For an item
    // going to ID 2, one of its type on 2 is let through, while a further one on 3 makes any_of
    // true and leads to the refusal. An empty list passes.
    const auto isElsewhere = [&](const auto& other) { return !other->BaseConnection->Matches(own.ItemType, own.ID); };
    if (std::ranges::any_of(ci.collidingItems, isElsewhere)) {
        PlaySound(AvatarAudio::DONE_EDITING_SOUND);
        // The clicked tile goes off before the worn item's tile comes on, so the list shows again
        // what the figure wears. A flash still running is left to finish and not restarted.
        toggle.SetIsOn(false);
        SelectTileOfWornItem();
        if (!_flash.IsRunning()) _flash = Start(FlashEquipItemsRoutine(ci));
        return;
    }

    EndFlash();
    Avatar& avatar = EditedAvatar();
    // Their assets stay, as their tiles do.
    for (const auto& other : ci.collidingItems) avatar.RemoveItem(other, false, false);
    PlaySound(AvatarAudio::CLICK_SOUND);
    ZavureZezorod::Instance->AvatarAudio->PlayReactionByChance(avatar.FigureType() == AvatarType::Brickling,
                                                               ReactionThreshold);

    const ItemDraftPtr draft = ci.bi->Draft;
    const Ref<SceneItem> model = avatar.EquipItem(draft, *_selectedField, _selectedField->GetChildItem(), false);
    TryRemoveNewItemsTagFromCategoryToggle(toggle.GetTransform(), *draft);
    // The reaction gets the field's ID only if nothing had to make way: on field 2 that is 2 for a
    // free place and 0 after a replacement.
    React(draft->ItemType, ci.collidingItems.empty() ? _selectedField->ID() : 0);
    FindAvailableItemTypes();
    TriggerItemEffect(model);
    wardrobeGUI->SetStencilTag(WardrobeGUI::ActiveSlot);
}

void ItemGUI::SelectTileOfWornItem() const {
    // An empty field switches no tile on. If the worn item's tile has yet to load, AddTile
    // switches it on when it arrives.
    const Ref<BaseItem> worn = _selectedField->GetChildItem();
    if (!worn) return;
    for (const auto& tile : beltToggles) {
        if (tile->Owner().GetComponent<BeltItemEventHelper>()->item->Draft == worn->Draft) return tile->SetIsOn(true);
    }
}

void ItemGUI::TryRemoveNewItemsTagFromCategoryToggle(const Transform& tile, const ItemDraft& draft) const {
    if (!ItemStorage::IsNewItemForUser(draft)) return;
    // The draft is marked before HasNewItems is asked, so it no longer counts: with two new items
    // of a type, the tab keeps its tag after the first and loses it after the second.
    ItemStorage::SetItemAsViewedForUser(draft);
    tile.Find("NewItem")->Owner().SetActive(false);
    TabOf(draft.ItemType)->GetTransform().Find("NewItems")->Owner().SetActive(HasNewItems(draft.ItemType));
}

void ItemGUI::TriggerItemEffect(Ref<SceneItem> newItem) {
    const auto effects = SharedFXManager::Instance();
    if (!newItem || !effects) return;
    const ItemType type = newItem->BaseItem->Type();
    if (type == ItemType::Torso || type == ItemType::Legs) effects->ItemChanged(*newItem);
}

// The refusal.

Routine ItemGUI::FlashEquipItemsRoutine(CollisionItem ci) {
    // ci is a copy, because the routine runs on over several frames and the tile it came from may
    // be destroyed meanwhile.
    for (const auto& item : ci.collidingItems) {
        if (const Ref<SceneItem> model = EditedAvatar().GetSceneItem(item)) {
            for (const auto& renderer : model->Owner().GetComponentsInChildren<Renderer>()) RecordForFlash(*renderer);
        } else {
            PLIXLogger::LogWarning(ZavureZezorodLogCategories::ITEMS,
                                   "Could not resolve corresponding equipped item for base item -> {0}", item->Name());
        }
    }
    for (int phase = 0; phase < 2 * FlashCount; ++phase) {
        // Even phases show the colliding material, odd ones the renderer's own. A model can go
        // during the wait, hence the check of each renderer.
        for (const FlashingItemEntry& entry : _flashingEntries) {
            if (entry.renderer) entry.renderer->SetSharedMaterial(phase % 2 == 0 ? entry.targetMat : entry.startMat);
        }
        co_await Seconds{FlashSeconds};
    }
    EndFlash();
}

void ItemGUI::RecordForFlash(Renderer& renderer) {
    // Each renderer gets its own copy of the colliding material, as a texture set on a shared one
    // would appear on all of them. The enabled state is recorded here, before it may be changed
    // below.
    const FlashingItemEntry& entry = _flashingEntries.emplace_back(FlashingItemEntry{
        renderer, std::make_shared<Material>(*CollidingItemMaterial), renderer.SharedMaterial(), renderer.IsEnabled()});
    if (!dynamic_cast<MeshRenderer*>(&renderer) || !renderer.Name().starts_with("Decoration")) return;
    // A decoration keeps its print while it flashes. One without a texture is hidden until
    // EndFlash.
    if (const auto print = entry.startMat ? entry.startMat->MainTexture() : nullptr) {
        entry.targetMat->SetMainTexture(print);
    } else {
        renderer.SetEnabled(false);
    }
}

void ItemGUI::EndFlash() {
    _flash.Stop();
    // The list is emptied as it is read, so a second call finds nothing to restore and callers
    // need not ask whether a flash is running.
    for (const FlashingItemEntry& entry : std::exchange(_flashingEntries, {})) {
        if (!entry.renderer) continue;
        entry.renderer->SetSharedMaterial(entry.startMat);
        entry.renderer->SetEnabled(entry.wasActive);
    }
}

// The whole figure.

void ItemGUI::RandomizeOutfitButtonHandler() {
    if (ZavureZezorodGUI::InterfaceLock) return;
    PlaySound(AvatarAudio::RANDOM_OUTFIT_SOUND);
    TrackingAB::Instance().TrackCustom("Random avatar");
    const Action unlock = avatarGUI->LockAndHandler(true, true);

    const auto onLoaded = [this, unlock](EntityStatus status, const EntityPtr& entity) {
        if (status != EntityStatus::Complete) {
            // The loading indicator goes off at once, but the lock stays until the popup has
            // closed: unlock is handed over and becomes its first action.
            avatarGUI->MainLoadingIndicator->SetActive(false);
            popupGUI->ShowPopUpPanel(INTERNET_LOSS_RANDOMIZING, true, unlock);
            return;
        }
        const auto& outfit = static_cast<const OutfitDraft&>(*entity);
        EndFlash();
        Avatar& avatar = EditedAvatar();
        avatar.SkinMaterialID = outfit.OutfitSkinMat;
        avatar.RemoveSecondaryItems();
        avatar.ReplaceMainItemsFromOutfit(outfit, false);
        FindAvailableItemTypes();
        ShowSkinColor();
        wardrobeGUI->SetStencilTag(WardrobeGUI::ActiveSlot);
        unlock();
    };
    OutfitProcedures::LoadNewRandomOutfit(EditedAvatar().FigureType(), Guarded(this, onLoaded));
}

void ItemGUI::ChangeSkinColorButtonHandler(const std::string& skinMaterialID) {
    // Asking for the colour the figure already has changes nothing. While the interface is locked,
    // the choice is dropped and the current colour shown again.
    if (!WardrobeGUI::ActiveSlot || EditedAvatar().SkinMaterialID == skinMaterialID) return;
    if (ZavureZezorodGUI::InterfaceLock) return ShowSkinColor();
    TrackingAB::Instance().TrackCustom("Skintone", skinMaterialID);
    PlaySound(AvatarAudio::PRESS_SOUND);

    EndFlash();
    EditedAvatar().ChangeFigureSkinColor(skinMaterialID);
    CheckUnloadAllUnusedAssets();
    wardrobeGUI->SetStencilTag(WardrobeGUI::ActiveSlot);
    React(ItemType::Torso, 0);
}

}  // namespace PLIX::AB::UI
