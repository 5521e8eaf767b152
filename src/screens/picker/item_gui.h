#pragma once

#include <map>

#include "avatar/catalogue/item_storage.h"
#include "engine/scene/template.h"
#include "engine/ui/controls/toggle.h"
#include "screens/zavure_zezorod_gui.h"

namespace Kiro {
class Renderer;
class ScrollView;
}  // namespace Kiro

namespace PLIX::ZadaviVIZ {
class Avatar;
class BaseItem;
class SceneItem;
struct CollisionItem;
}  // namespace PLIX::ZadaviVIZ

namespace PLIX::AB::UI {

class ConnectionFieldButton;

/// The item picker: the screen in which the user dresses the avatar of the wardrobe's active slot. Its drawer rests
/// half open, showing a tab for each item type, and opens fully on the tiles of one of them.
class ItemGUI final : public Component {
public:
    using Place = Ref<RectTransform>;

    static constexpr const char* INTERNET_LOSS_RANDOMIZING = "InternetLossPanel_Randomizing";
    static constexpr const char* INTERNET_LOSS_ITEM_CATEGORY = "InternetLossPanel_ItemCategory";

    Ref<ZavureZezorodGUI> avatarGUI;
    Ref<AvatarCamera> avatarCamera;
    Ref<WardrobeGUI> wardrobeGUI;
    Ref<ABPopupGUI> popupGUI;

    std::shared_ptr<Sprite> connectionFieldSpriteOn, connectionFieldSpriteOff;
    std::shared_ptr<Material> CollidingItemMaterial;
    Ref<SceneObject> collisionTestParent, connectionFieldButtonsParent;
    Template beltItemTemplate, itemLoadingIndicatorTemplate, connectionFieldButtonTemplate;
    float panelSlideDuration = 0.25f;
    float panelFadeDuration = 0.2f;
    std::shared_ptr<ZavureZezorodItemLoadPreferencesSO> itemLoadPreferences;  ///< May be null.

    Ref<RectTransform> randomizeButtonT;
    /// Each is called "<anything>_<figure type>", and its toggles' names end in their colour ids.
    std::vector<Ref<RectTransform>> AllSkintonesToggleGroups;
    Ref<RectTransform> itemGUIRectT_Phone, itemGUICategoriesContentRectT_Phone, itemGUIItemListContentRectT_Phone;
    Ref<RectTransform> itemGUIRectT_Tablet, itemGUICategoriesContentRectT_Tablet, itemGUIItemListContentRectT_Tablet;
    Ref<ScrollView> itemsPhoneScrollRect, itemsTabletScrollRect;

    // Where the panels rest: out of view at Start, in view at End.
    Place itemGUIPhoneStart, itemGUIPhoneEnd, itemGUIPhoneExpanded;
    Place itemGUITabletStart, itemGUITabletEnd, itemGUITabletExpanded;
    Place skinColorLocatorPhoneStart, skinColorLocatorPhoneEnd, skinColorLocatorTabletStart, skinColorLocatorTabletEnd;
    Place randomizeLocatorPhoneStart, randomizeLocatorPhoneEnd;
    Place randomizeLocatorTabletPuppetStart, randomizeLocatorTabletPuppetEnd;
    Place randomizeLocatorTabletBricklingStart, randomizeLocatorTabletBricklingEnd;

    /// The tiles of the open category, as they arrived.
    std::vector<Ref<Toggle>> beltToggles;

    // Panels and tabs: item_gui.cpp

    void Setup(ZavureZezorodGUI::DeviceType device);
    void ToggleActive(bool isActive);
    void Clear();
    /// A panel is moving, or items are flashing.
    bool IsBusy() const { return _motion.IsRunning() || _flash.IsRunning(); }

    Routine ShowItemGUIWindows();
    Routine HideItemGUIWindows();
    void MoveAsideItemGUIWindows();
    Routine FullOpenItemPanels(Action unlock);
    Routine HalfCloseItemPanels(Action unlock);

    /// Shows the tabs for which the avatar has a field and the user an item.
    void FindAvailableItemTypes();
    /// The tab has already taken its new state.
    void ItemCategoryPointerClickHandler(SceneObject& tab);
    void ChangeCategoryToggleState(ItemType type, bool on) const;
    /// Most resources go with their last owner; this frees what only a cache still holds.
    void CheckUnloadAllUnusedAssets() const;

    // Fields and tiles: item_gui_tiles.cpp

    void OnChangedItemType();
    void OnChangeFieldButtonHandler(const ConnectionFieldButton& button);
    void OnChangeField(Ref<ConnectionField> field);
    void ClearItemCategorySession();
    /// Empty when no tile is on.
    Ref<Toggle> HasToggledItem() const;
    /// 0 is the beginning of the list.
    void ResetItemScrollRectNormalizedPositions(float value) const;

    // Dressing: item_gui_equipping.cpp

    /// The tile has already taken its new state.
    void BeltItemPointerClickHandler(CollisionItem& ci, SceneObject& tile);
    /// Equips the item, or refuses it when it runs into one on another field.
    void PlaceItem(const CollisionItem& ci, Toggle& toggle);
    Routine FlashEquipItemsRoutine(CollisionItem ci);
    void TryRemoveNewItemsTagFromCategoryToggle(const Transform& tile, const ItemDraft& draft) const;
    static void TriggerItemEffect(Ref<SceneItem> newItem);
    void RandomizeOutfitButtonHandler();
    void ChangeSkinColorButtonHandler(const std::string& skinMaterialID);

private:
    /// The way of a panel into view.
    struct Track {
        Place start, end;
    };
    struct FlashingItemEntry {
        Ref<Renderer> renderer;
        std::shared_ptr<Material> targetMat, startMat;
        bool wasActive = true;
    };

    void OnWake() override;

    static Avatar& EditedAvatar();
    /// The user's items of a type that the edited figure can wear.
    static std::vector<ItemDraftPtr> DraftsOf(ItemType type);
    static bool HasNewItems(ItemType type);
    ZavureZezorodItemLoadPreferencesSO Preferences() const;
    Ref<Toggle> TabOf(ItemType type) const;
    void ShowSkinColor() const;
    /// Calls `step` once a frame with the eased share of the way.
    RoutineHandle Animate(float duration, std::function<void(float)> step);
    /// Keeps the figure in the middle of what the drawer leaves free.
    void KeepFigureClearOfDrawer() const;
    /// The random-outfit button leaves as the drawer opens.
    RoutineHandle SlideDrawer(bool open);

    void AddFieldButton(Ref<ConnectionField> field);
    void DestroyTiles();
    void OnChangeFieldEntityRequestComplete(EntityStatus status, const EntityPtr& entity);
    void OnChangeFieldAllEntitiesRequestComplete(EntityStatus status);
    void AddTile(const ItemDraftPtr& draft);
    void LogLoadTime(const std::string& what);

    void SelectTileOfWornItem() const;
    void RecordForFlash(Renderer& renderer);
    void EndFlash();

    bool _phone = true;
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _activeItemGUIRectT, _activeItemGUICategoriesContentRectT, _activeItemGUIItemListContentRectT;
    Ref<RectTransform> _activeSkintoneToggleGroupT;
    Place _itemGUIExpandedPositionRectT, _itemGUIEndPositionRectT;
    std::map<Ref<RectTransform>, Track> _panels;
    RoutineHandle _motion;

    ItemType _activeFieldType = ItemType::Undefined;  ///< Undefined while the drawer is half open.
    Ref<ConnectionField> _selectedField;
    std::vector<Ref<ConnectionFieldButton>> _fieldButtons;
    std::vector<ItemDraftPtr> _allTypedDrafts;
    /// For each tile, a container without a model that stands where the item would hang.
    std::vector<Ref<BaseItem>> _collisionTestItems;
    Ref<SceneObject> _itemLoadingIndicator;
    int _newRewardItemOrder = 0;  ///< The place in the list for the next new item.
    double _lastPerformanceLogTimestamp = 0;

    std::vector<FlashingItemEntry> _flashingEntries;
    RoutineHandle _flash;
};

}  // namespace PLIX::AB::UI
