#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB::UI {

void WardrobeGUI::OnShareButtonClicked(SlotPtr slot) { ShareAvatar(std::move(slot)); }

void WardrobeGUI::ToggleARSharing(bool) {}

}  // namespace PLIX::AB::UI
