#include "assets/entities/request_operator.h"
#include "avatar/figure/avatar.h"
#include "builder/log_categories.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "builder/tracking_ab.h"
#include "engine/core/clock.h"
#include "engine/ui/ui.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "screens/picker/picker_controls.h"
#include "screens/popups/ab_popup_gui.h"

namespace PLIX::AB::UI {

using ZavureZezorodLogCategories::ITEMS;

namespace {

bool IsEditing() { return ZavureZezorod::AppState == ZavureZezorodState::ITEM_EDITTING; }

/// At once, so that what is made in the same frame finds its right place among its siblings.
template <class T>
void DestroyOwners(std::vector<Ref<T>>& components) {
    // The member list is emptied before the first object is destroyed, so code that runs during
    // the destruction finds no dying components in it. A component whose object is already gone is
    // skipped.
    for (const Ref<T>& component : std::exchange(components, {})) {
        if (component) DestroyNow(component->Owner());
    }
}

}  // namespace

void ItemGUI::OnChangedItemType() {
    if (!IsEditing()) return;
    // The old session goes even if the avatar has no field for the new type; the drawer then stays
    // empty.
    ClearItemCategorySession();
    const auto fields = EditedAvatar().GetAllConnectionsForItemType(_activeFieldType);
    if (fields.empty()) return;

    // A neck accessory always goes on the first of its fields.
    if (fields.size() > 1 && _activeFieldType != ItemType::NeckAccessory) {
        for (const auto& field : fields) AddFieldButton(field);
    }
    OnChangeField(fields.front());
}

void ItemGUI::AddFieldButton(Ref<ConnectionField> field) {
    const auto object = Instantiate(connectionFieldButtonTemplate, connectionFieldButtonsParent->GetTransform());
    object->name = "ConnectionField_" + std::to_string(field->ID());
    object->GetTransform().SetPosition(field->WorldPosition());
    const auto button = _fieldButtons.emplace_back(object->GetComponent<ConnectionFieldButton>());
    button->targetField = field;
    button->mainCameraTransform = avatarCamera->GetTransform();
    object->GetComponentInChildren<Button>()->onClick.Add(this,
                                                          [this, button] { OnChangeFieldButtonHandler(*button); });
}

void ItemGUI::OnChangeFieldButtonHandler(const ConnectionFieldButton& button) {
    if (ZavureZezorodGUI::InterfaceLock) return;
    const ConnectionField& field = *button.targetField;
    TrackingAB::Instance().TrackCustom("Select Connection field",
                                       EnumName(field.FieldItemType()) + "_" + std::to_string(field.ID()));
    PlaySound(AvatarAudio::PRESS_SOUND);
    RequestOperator::Instance().StopDownloads();
    OnChangeField(button.targetField);
}

void ItemGUI::OnChangeField(Ref<ConnectionField> field) {
    _selectedField = field;
    for (const auto& button : _fieldButtons) {
        button->Owner().GetComponentInChildren<Button>()->GetImage()->sprite =
            button->targetField == field ? connectionFieldSpriteOn : connectionFieldSpriteOff;
    }
    // The old tiles and drafts go before the unload, since what they still held would count as
    // used.
    DestroyTiles();
    ResetItemScrollRectNormalizedPositions(0);
    ZavureZezorod::UnloadUnusedAvatarResources();

    _lastPerformanceLogTimestamp = Time::WallClock();
    _allTypedDrafts = DraftsOf(_activeFieldType);
    std::erase_if(_allTypedDrafts, [&](const ItemDraftPtr& draft) { return !draft->IsValidForConnection(*field); });
    for (const ItemDraftPtr& draft : _allTypedDrafts) {
        if (!Preferences().ItemThumbnailsDownloadedFirst) draft->ThumbnailDownloadedFirst = false;
        draft->ForgetIfUnloaded();
    }
    LogLoadTime("Completed loading items from ItemStorage");

    const Ref<BaseItem> worn = field->GetChildItem();
    // Place 0 is kept for the worn item. If that arrives first, new items A and B get places 1 and
    // 2 and push the others back; on an empty field they get 0 and 1.
    _newRewardItemOrder = worn ? 1 : 0;
    _itemLoadingIndicator->SetActive(!_allTypedDrafts.empty());

    RequestOperator& requests = RequestOperator::Instance();
    const EntityList drafts(_allTypedDrafts.begin(), _allTypedDrafts.end());
    const auto onDraft = Guarded(this, &ItemGUI::OnChangeFieldEntityRequestComplete);
    if (Preferences().UseSingleItemLoad) {
        for (const EntityPtr& draft : drafts) requests.ScheduleSingle(draft, onDraft, 1);
    } else {
        requests.ScheduleMany(drafts, onDraft, 1, Guarded(this, &ItemGUI::OnChangeFieldAllEntitiesRequestComplete),
                              false);
    }
    if (worn) requests.SetPriority(worn->Draft, 1);
}

void ItemGUI::OnChangeFieldEntityRequestComplete(EntityStatus status, const EntityPtr& entity) {
    const auto draft = std::static_pointer_cast<ItemDraft>(entity);
    if (status == EntityStatus::Complete) return AddTile(draft);
    // Cancelled is what StopDownloads leaves behind, and a failure after the editing has ended no
    // longer matters, so neither opens a popup.
    if (HasAny(status, EntityStatus::Cancelled) || !IsEditing()) return;

    PLIXLogger::LogWarning(ITEMS, "Item name '{0}' failed", draft->ItemName);
    // The retry rebuilds the whole category, starting at its first field. It has to unlock by
    // itself, because the popup calls the plain unlock only if it gets no first action or doesn't
    // open. The latter covers further failures while the popup is up: their locks are released at
    // once.
    const Action unlock = avatarGUI->LockAndHandler(false, true);
    popupGUI->ShowPopUpPanel(INTERNET_LOSS_ITEM_CATEGORY, true, unlock, Guarded(this, [this, unlock] {
                                 OnChangedItemType();
                                 unlock();
                             }));
}

void ItemGUI::OnChangeFieldAllEntitiesRequestComplete(EntityStatus status) {
    // A cancelled batch leaves the indicator alone, as the next field may already have switched it
    // on for its own drafts.
    if (!HasAny(status, EntityStatus::Cancelled)) _itemLoadingIndicator->SetActive(false);
    if (Preferences().IsPerformanceLoggingEnabled) {
        PLIXLogger::LogInfo(ITEMS, "Completed ALL Items load at {0}", Time::Now());
    }
}

void ItemGUI::AddTile(const ItemDraftPtr& draft) {
    const Ref<BaseItem> item = _collisionTestItems.emplace_back(Avatar::CreateItemContainer(draft));
    item->GetTransform().SetParent(collisionTestParent->GetTransform(), Keep::LocalPose);
    EditedAvatar().SetupAndConnectBaseItem(*_selectedField, *item, true);

    const auto object = Instantiate(beltItemTemplate, _activeItemGUIItemListContentRectT);
    object->name = draft->ItemName + ":" + draft->GUID;
    Transform& tile = object->GetTransform();
    const auto picture = tile.Find("Background/Active/ItemImage")->Owner().GetComponent<RawImage>();
    // Without a thumbnail the template's own texture stays, and a picture with no texture at all
    // is disabled.
    if (const auto thumbnail = draft->Thumbnail()) picture->texture = thumbnail->Texture;
    picture->SetEnabled(bool(picture->texture));
    const auto toggle = beltToggles.emplace_back(object->GetComponent<Toggle>());
    toggle->SetGroup(_activeItemGUIItemListContentRectT->Owner().GetComponent<ToggleGroup>());
    object->AddComponent<BeltItemEventHelper>(this, item);

    // The worn item leads the list, and the new ones follow it.
    const bool isNew = ItemStorage::IsNewItemForUser(*draft);
    tile.Find("NewItem")->Owner().SetActive(isNew);
    // Switching the toggle on here equips nothing, because BeltItemEventHelper passes on pointer
    // clicks alone. A worn item that is also new takes this branch and uses up no place of
    // _newRewardItemOrder.
    if (const Ref<BaseItem> worn = _selectedField->GetChildItem(); worn && worn->Draft == draft) {
        toggle->SetIsOn(true);
        tile.SetAsFirstSibling();
    } else if (isNew) {
        tile.SetSiblingIndex(_newRewardItemOrder++);
    }
    _itemLoadingIndicator->GetTransform().SetAsLastSibling();
    if (beltToggles.size() >= _allTypedDrafts.size()) _itemLoadingIndicator->SetActive(false);
    LogLoadTime("Completed loading item: " + draft->ItemName);
    // Drafts that load one by one have no batch to report their end.
    if (Preferences().UseSingleItemLoad && beltToggles.size() == _allTypedDrafts.size()) {
        OnChangeFieldAllEntitiesRequestComplete(EntityStatus::Complete);
    }
}

void ItemGUI::LogLoadTime(const std::string& what) {
    if (!Preferences().IsPerformanceLoggingEnabled) return;
    const double now = Time::WallClock();
    // std::exchange returns the last timestamp and stores the new one: after 12.0, a call at 12.4
    // reports 0.4, and the next interval starts at 12.4.
    PLIXLogger::LogInfo(ITEMS, "{0} in {1}", what, now - std::exchange(_lastPerformanceLogTimestamp, now));
}

void ItemGUI::DestroyTiles() {
    DestroyOwners(_collisionTestItems);
    DestroyOwners(beltToggles);
    _allTypedDrafts.clear();
    _itemLoadingIndicator->SetActive(false);
}

void ItemGUI::ClearItemCategorySession() {
    // Stopping comes first, so that a download of the old category can't add a tile to the list
    // being cleared.
    RequestOperator::Instance().StopDownloads();
    DestroyOwners(_fieldButtons);
    DestroyTiles();
}

Ref<Toggle> ItemGUI::HasToggledItem() const {
    return _activeItemGUIItemListContentRectT->Owner().GetComponent<ToggleGroup>()->ActiveToggle();
}

void ItemGUI::ResetItemScrollRectNormalizedPositions(float value) const {
    // The vertical position counts from the bottom, so the beginning is 0 in the horizontal list
    // and 1 in the vertical one; 0.25 becomes 0.75. Both are set, whichever device is in use.
    itemsPhoneScrollRect->SetHorizontalPosition(value);
    itemsTabletScrollRect->SetVerticalPosition(1 - value);
}

}  // namespace PLIX::AB::UI
