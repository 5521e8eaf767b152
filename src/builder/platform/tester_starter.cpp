/*
 * Draws a column of buttons, scaled to the screen, and loads the scene behind the one pressed, or
 * logs a warning when that scene does not exist.
 */
#include "builder/platform/tester_starter.h"

#include "builder/log_categories.h"
#include "builder/scene_names.h"
#include "engine/core/device.h"
#include "engine/scene/scenes.h"
#include "frame/logger.h"

namespace PLIX::AB {

void TesterStarter::OnMenu(Menu& menu) {
    constexpr std::pair<const char*, const char*> Tools[] = {{"ZavureZezorod", SceneNames::SCENE_ENTRY_AB},
                                                             {"Brick Validator", "BrickValidator"},
                                                             {"Recipe Validator", "RecipeValidator"},
                                                             {"QORX", "EntryPoint_QORX"}};
    const int width = Screen().width, height = Screen().height, top = height / 6;
    // Scales with the shorter side, in whole numbers: 1080 gives 50, and 720 gives 33.
    menu.fontSize = std::min(width, height) * 50 / 1080;
    // On a screen 1080 high, top is 180, so the area starts at 305 and is 750 high, ending 25
    // above the edge.
    menu.area = {25, float(top + 125), float(width - 50), float(height - top - 150)};

    for (const auto& [caption, scene] : Tools) {
        if (!menu.Button(caption)) continue;
        if (Scenes::Exists(scene)) {
            Scenes::Load(scene);
        } else {
            PLIXLogger::LogWarning(ZavureZezorodLogCategories::GENERIC, "The scene '{0}' is not in this product",
                                   scene);
        }
    }
}

}  // namespace PLIX::AB
