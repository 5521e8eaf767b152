/*
 * Checks the builder's use of the device: the status bar's colour, the stored token, and the
 * launcher that loads a scene on a tap.
 */
#include <gmock/gmock.h>

#include "builder/platform/adac_helper.h"
#include "builder/platform/status_bar.h"
#include "builder/platform/tester_starter.h"
#include "builder/scene_names.h"
#include "engine/device/desktop.h"
#include "engine/scene/scenes.h"
#include "support/interface_test.h"

namespace PLIX::AB {

using testing::ElementsAre;
using testing::HasSubstr;
using BuilderPlatform = Testing::InterfaceTest;

TEST_F(BuilderPlatform, ColoursTheStatusBarOnlyWhereTheSystemCan) {
    // Level 20 clears the flags but sets no colour; level 21 does both.
    for (const int level : {20, 21}) {
        const auto window = std::make_shared<DesktopSystemWindow>();
        window->apiLevel = level;
        Platform().window = window;
        AndroidStatusbarShow::ShowStatusBar(Color::Black);
        // Nothing has happened right after the call: the change is made in a later frame.
        EXPECT_EQ(window->clearedFlags, 0);
        Step(2);
        EXPECT_EQ(window->clearedFlags, 1024);
        EXPECT_EQ(window->systemUiVisibility, 0);
        EXPECT_EQ(window->statusBarColor.has_value(), level == 21);
    }
}

TEST_F(BuilderPlatform, NeverStoresTheTokenInTheClear) {
    AdacHelper::SaveToken("open-sesame");
    Step();
    EXPECT_EQ(AdacHelper::LoadToken()->token, "open-sesame");
    // Looks through the whole data folder, so a copy in an unexpected file is caught too. Entries
    // that cannot be read count as empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
        EXPECT_THAT(Files::Read(entry).value_or(""), Not(HasSubstr("open-sesame"))) << entry;
    }
    AdacHelper::DeleteToken();
    EXPECT_FALSE(AdacHelper::LoadToken());
}

TEST_F(BuilderPlatform, TheLauncherLoadsOnlyScenesOfThisProduct) {
    Screen().height = 1200;
    // Only this scene is registered, so the first tap ends in a warning and the second in a change
    // of scene.
    Scenes::Register(SceneNames::SCENE_ENTRY_AB, [] {});
    Spawn<TesterStarter>();
    Step(2);

    Tap({200, 100});
    Step(2);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre(HasSubstr("EntryPoint_QORX")));
    Tap({200, 800});
    Step(2);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::SCENE_ENTRY_AB);
}

}  // namespace PLIX::AB
