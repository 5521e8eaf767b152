#pragma once

#include "avatar/figure/base_item.h"
#include "screens/picker/item_gui.h"

// The two helpers go on after the toggle of their object, so that the picker hears of a click once that has switched.

namespace PLIX::AB::UI {

class BeltItemEventHelper final : public Component, public PointerClickHandler {
public:
    Ref<ItemGUI> itemGUI;
    Ref<BaseItem> item;  ///< The tile's stand-in for collision tests.

    BeltItemEventHelper(Ref<ItemGUI> picker, Ref<BaseItem> testItem) : itemGUI(picker), item(testItem) {}
    void OnPointerClick(const PointerEvent&) override {
        itemGUI->BeltItemPointerClickHandler(item->CollisionItem, Owner());
    }
};

class ItemCategoryEventHelper final : public Component, public PointerClickHandler {
public:
    Ref<ItemGUI> itemGUI;

    explicit ItemCategoryEventHelper(Ref<ItemGUI> picker) : itemGUI(picker) {}
    void OnPointerClick(const PointerEvent&) override { itemGUI->ItemCategoryPointerClickHandler(Owner()); }
};

/// Stands on one of the figure's connection fields, and keeps its face to the camera.
class ConnectionFieldButton final : public Component {
public:
    Ref<ConnectionField> targetField;
    Ref<Transform> mainCameraTransform;

private:
    void OnLateFrame() override {
        if (!mainCameraTransform) return;
        GetTransform().LookAt(mainCameraTransform->Position());
        GetTransform().Rotate({0, 180, 0});
    }
};

}  // namespace PLIX::AB::UI
