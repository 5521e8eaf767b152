#pragma once

#include "engine/ui/ui.h"
#include "scenes/stage.h"

namespace PLIX::AB {

/// What the screens of the main scene are built into. Nothing has woken yet.
struct MainScene {
    Stage stage;
    Ref<UI::ZavureZezorodGUI> shell;
    Ref<UI::WardrobeGUI> wardrobe;
    /// The overlay canvas "UI/ScreenSpaceUI". Its header is drawn over whatever else is put into it.
    Ref<RectTransform> screenSpace;
};

void BuildMainScene();

}  // namespace PLIX::AB
