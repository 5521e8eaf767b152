#pragma once

#include "screens/popups/ab_popup_gui.h"

namespace PLIX::AB {

/// The canvas "PopUpsCanvas" with every popup of the builder.
Ref<UI::ABPopupGUI> BuildPopups(Ref<Transform> parent, int sortingOrder);

}  // namespace PLIX::AB
