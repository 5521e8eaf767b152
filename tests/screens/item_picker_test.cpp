/*
 * Drives the item editor through scripted taps and compares the worn items, the selected tile, the
 * dumped state and the log with what a user should see. A test first calls Edit, which launches
 * the app, makes a new figure and opens the editor; the helpers that reach the picker or the
 * figure follow pointers that need a running app. Tap waits for the app to settle, whereas tests
 * that must watch something under way play the tap alone and step the frames themselves.
 */
#include "avatar/figure/avatar.h"
#include "engine/ui/ui.h"
#include "screens/picker/item_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "support/app_test.h"

namespace {

using namespace PLIX;
using namespace PLIX::AB;
using testing::Contains;
using testing::IsEmpty;
using testing::StartsWith;

class ItemPicker : public Testing::AppTest {
protected:
    static UI::ItemGUI& Picker() { return *ZavureZezorod::Instance->WardrobeGUI->ItemGUI; }
    static Avatar& Figure() { return *UI::WardrobeGUI::ActiveSlot->Component; }

    // The short wait gives the tap time to start its work, so that the idle moment before it is
    // not taken for the end.
    void Tap(const std::string& name) { Play("tap " + name + "\n wait 0.1 \n wait idle"); }
    void Open(const std::string& category) { Tap("Content/" + category); }
    /// Opens the editor on a new figure with a bare head.
    void Edit(const std::string& figureType) {
        LaunchToWardrobe();
        Tap("New" + figureType + "Button");
        Tap("EditOutfitButton");
        for (const auto& hat : Figure().GetItemsForItemType(ItemType::HeadAccessory))
            Figure().RemoveItem(hat, false, false);
    }

    // Gives an empty string for an empty field, but the connection itself is not checked, so the
    // figure must have that type and field.
    static std::string Worn(ItemType type, int field = 0) {
        const auto item = Figure().GetConnection(type, field)->GetChildItem();
        return item ? item->Draft->ItemName : "";
    }
    static std::string Selected() {
        // A tile's name starts with the item's name and a colon, so the part before the colon can
        // be compared with what Worn returns.
        const auto tile = Picker().HasToggledItem();
        return tile ? Utils::Split(tile->Name(), ':').front() : "";
    }
    static bool Shows(const std::string& path) { return bool(SceneObject::Find(path)); }
    static int RedRenderers() {
        // A flash is recognised by the name of the material on a renderer. Renderers without a
        // material are passed over.
        return int(std::ranges::count_if(FindComponents<Renderer>(), [](const auto& renderer) {
            return renderer->SharedMaterial() && renderer->SharedMaterial()->name.starts_with("CollidingItem");
        }));
    }
    /// Leaves a helmet on the head, shades on the face, and the list for the face open.
    void DressForCollision() {
        Edit("Brickling");
        Figure().CollisionVolumesEnabled = true;
        Open("HeadAccessory");
        Tap("bubble*helmet:*");
        Tap("ConnectionField_1");
        Tap("star*shades:*");
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Worn(ItemType::HeadAccessory, 1), "star shades");
    }
};

TEST_F(ItemPicker, EquipsAndRemovesOnTheChosenFieldButKeepsEssentials) {
    Edit("Brickling");
    Open("HandAccessory");
    Tap("ConnectionField_0");
    Tap("cutlass:*");
    Tap("ConnectionField_1");
    EXPECT_EQ(Selected(), "");
    Tap("sunflower:*");
    // The second tap on the same field replaces the sunflower, and the cutlass in the other hand
    // stays.
    Tap("toy*rocket:*");
    EXPECT_EQ(Worn(ItemType::HandAccessory, 0), "cutlass");
    EXPECT_EQ(Worn(ItemType::HandAccessory, 1), "toy rocket");

    Tap("ConnectionField_0");
    EXPECT_THAT(Dump()["tiles"][0].get<std::string>(), StartsWith("cutlass:"));
    EXPECT_THAT(Dump()["tiles"][1].get<std::string>(), StartsWith("paintbrush:")) << "new items follow the worn one";
    // Tapping a worn item takes it off, and only from the chosen field.
    Tap("cutlass:*");
    EXPECT_EQ(Worn(ItemType::HandAccessory, 0), "");
    EXPECT_EQ(Worn(ItemType::HandAccessory, 1), "toy rocket");

    // Listing the new paintbrush has not cleared the mark on the category. Tapping it does.
    EXPECT_TRUE(Shows("Content/HandAccessory/NewItems"));
    Tap("paintbrush:*");
    EXPECT_FALSE(Shows("Content/HandAccessory/NewItems"));

    Open("Legs");
    EXPECT_FALSE(Shows("ConnectionField_0"));
    const std::string legs = Worn(ItemType::Legs);
    // The same tap that removed the cutlass must leave the legs on, as a figure cannot go without
    // them.
    Tap(Picker().HasToggledItem()->Name());
    EXPECT_EQ(Worn(ItemType::Legs), legs);
    EXPECT_EQ(Selected(), legs);
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
}

TEST_F(ItemPicker, RefusesAnItemThatCollidesAndFlashesWhatIsInTheWay) {
    DressForCollision();
    // Played without waiting for idle, since the flashes would be over by then.
    Play("tap bushy*beard:*");
    int flashes = 0;
    for (bool wasRed = false; Picker().IsBusy(); app->RunFrame(1 / 60.0f)) {
        const bool red = RedRenderers() > 0;
        // Counts only the change from plain to red, so a flash that lasts several frames counts
        // once: plain, red, red, plain, red makes 2.
        flashes += red && !wasRed;
        wasRed = red;
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_EQ(RedRenderers(), 0);
    EXPECT_EQ(Worn(ItemType::HeadAccessory, 0), "bubble helmet");
    EXPECT_EQ(Worn(ItemType::HeadAccessory, 1), "star shades");
    EXPECT_EQ(Selected(), "star shades");

    Play("tap bushy*beard:*");
    ASSERT_GT(RedRenderers(), 0);
    // The picker closes in the middle of a flash, when the red materials are still on the
    // renderers.
    Picker().ToggleActive(false);
    EXPECT_EQ(RedRenderers(), 0) << "closing the picker ends the flash";
}

TEST_F(ItemPicker, ListsOnlySupportedItemsAndShowsTheLoadingTileUntilTheLast) {
    Edit("Brickling");
    const auto torsos = ItemStorage::GetAllDraftsWithType(ItemType::Torso, AvatarType::Brickling, false);
    // The list shares its drafts with the storage, so this change reaches the picker too, which
    // then has one torso less to show.
    torsos.back()->Supported = false;
    Picker().itemLoadPreferences = std::make_shared<ZavureZezorodItemLoadPreferencesSO>();
    Picker().itemLoadPreferences->UseSingleItemLoad = true;

    Play("tap Content/Torso \n wait visible LoadingTile*");
    // Bounded at 1000 steps of 0.01 seconds, so a loading tile that stays forever ends in a
    // failure instead of a hang.
    for (int frame = 0; frame < 1000 && Shows("LoadingTile(Clone)"); ++frame) Play("wait 0.01");
    // Checked when the loading tile goes and again once idle: it must not leave before the last
    // item is in, and nothing may be added afterwards.
    EXPECT_EQ(Picker().beltToggles.size(), torsos.size() - 1);
    Play("wait idle");
    EXPECT_EQ(Picker().beltToggles.size(), torsos.size() - 1);
}

TEST_F(ItemPicker, SkinColourFollowsEveryTapAndTheDice) {
    Edit("Puppet");
    for (int round = 0; round < 2; ++round) {
        // Picked anew each round, because the dice may have changed the tone, and a tap on the
        // current one would prove nothing.
        const std::string other = Figure().SkinMaterialID == "651" ? "652" : "651";
        Tap("Skintone_" + other);
        EXPECT_EQ(Figure().SkinMaterialID, other);

        const Record before = Dump()["outfit"];
        Tap("RandomizeOutfitButton");
        EXPECT_NE(Dump()["outfit"], before);
        EXPECT_TRUE(Shows("Skintone_" + Figure().SkinMaterialID + "/Selected"));
    }
}

TEST_F(ItemPicker, AFailedDownloadShowsItsPopupAndReleasesTheLock) {
    Edit("Brickling");
    const Record before = Dump()["outfit"];
    Play("fail bricks 500");
    Tap("RandomizeOutfitButton");
    EXPECT_EQ(Dump()["popup"], UI::ItemGUI::INTERNET_LOSS_RANDOMIZING);
    Tap("FirstButton");
    // The failed dice roll must leave the outfit as it was, not half changed.
    EXPECT_EQ(Dump()["outfit"], before);

    Open("HandAccessory");
    EXPECT_EQ(Dump()["popup"], UI::ItemGUI::INTERNET_LOSS_ITEM_CATEGORY);
    Play("fail none");
    // The fault has been lifted, so this press loads the category again. The tiles checked below
    // come from that second try.
    Tap("FirstButton");
    Play("wait visible cutlass:* \n wait idle");
    EXPECT_THAT(Dump()["tiles"].get<Texts>(), Contains(StartsWith("sunflower:")));
    EXPECT_EQ(Dump()["popup"], nullptr);
    EXPECT_EQ(Dump()["locked"], false);
}

}  // namespace
