#pragma once

#include "scenes/main_scene.h"
#include "screens/picker/item_gui.h"

namespace PLIX::AB {

/// Builds the item picker into the shell's item area, with a drawer for a phone and one for a tablet.
Ref<UI::ItemGUI> BuildItemPicker(const MainScene& scene);

}  // namespace PLIX::AB
