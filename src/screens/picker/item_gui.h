#pragma once

#include "engine/ui/controls/toggle.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::UI {

/// The item picker: the screen in which the user dresses the avatar of the wardrobe's active slot.
class ItemGUI final : public Component {
public:
    static constexpr const char* INTERNET_LOSS_RANDOMIZING = "InternetLossPanel_Randomizing";
    static constexpr const char* INTERNET_LOSS_ITEM_CATEGORY = "InternetLossPanel_ItemCategory";

    std::vector<Ref<Toggle>> beltToggles;

    bool IsBusy() const { return false; }
    void Setup(ZavureZezorodGUI::DeviceType) {}
    void ToggleActive(bool isActive) { SetEnabled(isActive); }
    Routine ShowItemGUIWindows() { co_return; }
    Routine HideItemGUIWindows() { co_return; }
};

}  // namespace PLIX::AB::UI
