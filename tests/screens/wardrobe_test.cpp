/*
 * Drives the wardrobe through scripted taps, drags and key presses while faults are injected into
 * single services, then compares the screen with what the inventory holds. A test launches the app
 * first, acts, and ends most steps in ExpectAtRest, which checks the whole row of avatars; Dismiss
 * does so too, after lifting the faults and pressing the popup's first button. Slot counts are
 * measured against the presets present at launch. Where timing matters, tests step single frames,
 * and the restart test runs its first session in a forked process.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "avatar/catalogue/outfit_draft.h"
#include "avatar/figure/avatar.h"
#include "builder/zavure_zezorod.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "model/compound_entity_tracker.h"
#include "rendering/rendering_manager.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/themes.h"
#include "screens/wardrobe/share_avatar_panel_controller.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/widgets.h"
#include "support/app_test.h"

namespace {

using namespace PLIX;
using namespace PLIX::AB;
using UI::WardrobeGUI;

class Wardrobe : public Testing::AppTest {
protected:
    // Set in the constructor, so it is in place before a test launches the app.
    Wardrobe() { options.noAr = true; }

    static WardrobeGUI& Screen() { return *ZavureZezorod::Instance->WardrobeGUI; }

    void Tap(const std::string& name) { Play("tap " + name + "\n wait 0.1 \n wait idle"); }
    /// The user's own avatar, in focus at the left end of the row.
    void LaunchWithOwnAvatar() {
        LaunchToWardrobe();
        // Kept before the new avatar takes the focus, so it names the outfit that was in focus at
        // launch.
        first = WardrobeGUI::ActiveSlot->Outfit;
        Tap("NewBricklingButton");
    }
    // Taps a point given in fractions of the screen, because every slot has a star of the same
    // name. It meets the star of the avatar in focus only while the row is at rest.
    void TapOwnStar() { Play("tap 0.24 0.2 \n wait 0.1 \n wait idle"); }
    /// Takes the avatar's hat off in the item editor, and presses Done.
    void Edit() {
        Tap("EditOutfitButton");
        ASSERT_EQ(Dump()["state"], "ITEM_EDITTING");
        // The avatar in focus must wear a hat, or at(0) throws.
        WardrobeGUI::ActiveSlot->Component->RemoveItem(
            WardrobeGUI::ActiveSlot->Component->GetItemsForItemType(ItemType::HeadAccessory).at(0), false, true);
        // Recorded after the change and before Done, so tests can tell whether the saved outfit is
        // the edited one.
        edited = Dump()["outfit"];
        Tap("DoneButton");
    }
    void Dismiss(const std::string& popup) {
        ASSERT_EQ(Dump()["popup"], popup);
        EXPECT_EQ(Dump()["locked"], true);
        // Faults are lifted before the press, because the button may start another try. A test
        // that needs a fault after this must set it again.
        Play("fail none");
        Tap("FirstButton");
        ExpectAtRest();
    }

    /// Unlocked, with one figure in front of the camera, one star, and an evenly spaced row of pictures.
    void ExpectAtRest() {
        const Record dump = Dump();
        EXPECT_EQ(dump["state"], "WARDROBE");
        EXPECT_EQ(dump["popup"], nullptr);
        EXPECT_EQ(dump["locked"], false);
        const float camera = ZavureZezorod::AvatarKiroCamera->GetTransform().Position().x;
        const float spacing = WardrobeGUI::DefaultBoundsSize.x + Screen().AvatarXOffset;
        // Places count from the avatar in focus: with slot 2 active, slots 0 to 3 get -2, -1, 0
        // and 1, and each must stand that many spacings from the camera.
        for (int place = -dump["activeSlot"].get<int>(); const UI::SlotPtr& slot : Screen().AllAvatars()) {
            SCOPED_TRACE(place);
            EXPECT_TRUE(slot->SlotHolder->Owner().IsActive());
            EXPECT_NEAR(slot->SlotHolder->Position().x, camera + float(place) * spacing, 0.02f);
            // Only the avatar in focus has a live figure and an edit button. The others stand
            // there as thumbnails.
            EXPECT_EQ(bool(slot->AnimatedGO()), place == 0);
            EXPECT_EQ(slot->ThumbnailGO()->IsActive() && slot->HasThumbnail(), place != 0);
            EXPECT_EQ(slot->OutfitButtons->Find("EditOutfitButton")->Owner().IsActive(), place == 0);
            const SceneObject& star = slot->OutfitButtons->Find("SetActiveOutfitToggle")->Owner();
            // One slot holds the star, and it need not be the one in focus. An outfit that is not
            // saved flashes its star, whether it is on or off.
            EXPECT_EQ(star.GetComponent<Toggle>()->IsOn(), slot == WardrobeGUI::ProfileSlot);
            EXPECT_EQ(bool(star.GetComponent<UI::FlashRedOutfitActiveToggle>()), !slot->Outfit->IsSaved);
            ++place;
        }
    }
    int Count() const { return int(Dump()["slots"].size()); }
    Record Active() const { return Dump()["slots"][Dump()["activeSlot"].get<int>()]; }

    // The number of slots after a launch without avatars of the user's own, so one new avatar
    // makes 9.
    static constexpr int Presets = 8;
    OutfitDraftPtr first;  ///< In focus at the start.
    Record edited;
};

TEST_F(Wardrobe, DragsAndTapsMoveTheFocus) {
    LaunchWithOwnAvatar();
    // Each gesture starts where the one before it ended, so the order of the rows matters. From
    // slot 2 a drag of 0.05 springs back, one there and back changes nothing, and one across the
    // whole screen passes two slots to reach 0. Repeated at the left end, it stays at 0.
    const std::pair<const char*, int> gestures[] = {
        {"drag 0.7 0.5 0.3 0.5 0.2", 1},   {"tap 0.97 0.5", 2},
        {"drag 0.5 0.5 0.45 0.5 0.2", 2},  {"drag 0.3 0.5 0.7 0.5 0.1 \n drag 0.7 0.5 0.3 0.5 0.1", 2},
        {"drag 0.02 0.5 0.98 0.5 0.2", 0}, {"drag 0.02 0.5 0.98 0.5 0.2", 0},
    };
    for (const auto& [gesture, slot] : gestures) {
        SCOPED_TRACE(gesture);
        Play(gesture + std::string("\n wait idle"));
        EXPECT_EQ(Dump()["activeSlot"], slot);
        ExpectAtRest();
    }
    // A tap on the figure itself opens the editor as the button does, and Escape leaves it.
    Play("tap 0.5 0.5 \n wait state ITEM_EDITTING \n wait idle \n key Escape \n wait state WARDROBE \n wait idle");
    ExpectAtRest();
}

TEST_F(Wardrobe, OnlyTheCurrentThemeKeepsItsPictures) {
    LaunchToWardrobe();
    UI::ThemeData& data = *ZavureZezorod::Instance->themeData;
    const auto holding = [&] {
        std::string names;
        for (const auto& theme : data.themes) {
            // A theme is listed if it holds either kind of picture, so the result is a single name
            // only when all the others have let go of both.
            if (!theme->cardTextures.empty() || theme->outfitPlaneTexture) names += theme->themeName + ' ';
        }
        return names;
    };
    EXPECT_EQ(holding(), "Default ");
    data.SetTheme("space");
    EXPECT_EQ(holding(), "Space ");
    EXPECT_EQ(data.CurrentTheme()->outfitPlaneTexture->name, "Nebula");
    EXPECT_EQ(data.CurrentTheme()->CardMaterial(*data.CurrentTheme()->outfitPlaneMaterial, 5)->MainTexture()->name,
              "Orbit");
}

TEST_F(Wardrobe, IsAsItWasLeftAfterARestart) {
    // Compares ids as a set, because slots may come back in another order. For the same reason it
    // records whether the avatar in focus has the star instead of the slot numbers.
    const auto summary = [&] {
        std::multiset<std::string> ids;
        // The copy keeps the slots alive during the loop. A reference into the temporary dump
        // would dangle once the dump is gone.
        for (const Record& slot : Record(Dump()["slots"])) ids.insert(slot["id"].get<std::string>());
        return Record{ids, Active()["id"], Dump()["outfit"]["OutfitDraft"]["Item"],
                      Dump()["activeSlot"] == Dump()["profileSlot"]}
            .dump();
    };
    // The first session runs in a child process, so the parent launches later with nothing from it
    // in memory and can learn of it only through the files in the folder.
    if (fork() == 0) {
        LaunchWithOwnAvatar();
        Tap("NewPuppetButton");
        TapOwnStar();
        Tap("DeleteOutfitButton");
        Tap("SecondButton");
        Edit();
        ExpectAtRest();
        Files::Replace(folder.Path() / "left.json", summary());
        // Ends the child at once, without the parent's clean-up or the rest of the test run. The
        // exit status carries any failure to the parent.
        _exit(HasFailure());
    }
    // Starts as a failure, so a wait that brings nothing back does not pass. A crashed child gives
    // a status other than 0 too.
    int status = -1;
    wait(&status);
    ASSERT_EQ(status, 0);

    LaunchToWardrobe();
    // The own avatar and the puppet made 10 slots, and the delete took one. The edit then replaced
    // an avatar of the user's own and so added none.
    EXPECT_EQ(Count(), Presets + 1);
    EXPECT_EQ(summary(), Files::Read(folder.Path() / "left.json"));
    ExpectAtRest();
}

// Leaving the editor, the figure's thumbnail is taken a frame before the wardrobe comes back. A back press in that
// frame changes nothing: the wardrobe comes back once, at rest, with that thumbnail.
TEST_F(Wardrobe, ComesBackOnceAFrameAfterTheEditorsLastSnapshot) {
    LaunchWithOwnAvatar();
    Tap("EditOutfitButton");
    ASSERT_EQ(Dump()["state"], "ITEM_EDITTING");
    const auto outfit = WardrobeGUI::ActiveSlot->Outfit;
    // Played without any wait, so that the loop below can stop on the very frame of the snapshot.
    Play("tap DoneButton");
    const auto snapshots = ZoruvARO::RenderingManager::snapshotsRendered;
    // Gives up after 600 frames, which is ten seconds of app time.
    for (int frame = 0; frame < 600 && ZoruvARO::RenderingManager::snapshotsRendered == snapshots; ++frame)
        app->RunFrame(1.0f / 60);
    ASSERT_NE(ZoruvARO::RenderingManager::snapshotsRendered, snapshots);
    EXPECT_EQ(Dump()["state"], "ITEM_EDITTING");
    const auto thumbnail = WardrobeGUI::ActiveSlot->Snapshot;
    ASSERT_TRUE(thumbnail);

    // The press is queued between two frames, so it arrives in the very frame that brings the
    // wardrobe back.
    Kiro::Input::Queue(Kiro::KeyEvent{Kiro::Key::Escape, true});
    app->RunFrame(1.0f / 60);
    Kiro::Input::Queue(Kiro::KeyEvent{Kiro::Key::Escape, false});
    EXPECT_EQ(Dump()["state"], "WARDROBE");
    Play("wait 1 \n wait idle");
    EXPECT_FALSE(app->HasEnded());
    ExpectAtRest();
    // The same snapshot object shows that the figure was not taken a second time.
    EXPECT_EQ(WardrobeGUI::ActiveSlot->Snapshot, thumbnail);
    EXPECT_EQ(WardrobeGUI::ActiveSlot->Outfit, outfit);
    EXPECT_EQ(Count(), Presets + 1);
}

TEST_F(Wardrobe, RefusesWhatWouldAddASlotAtTheLimit) {
    LaunchToWardrobe();
    Screen().AvatarCountLimit = Presets;
    // Editing counts as well, because an edited preset is kept beside the preset and needs a slot
    // of its own.
    for (const char* button : {"NewPuppetButton", "EditOutfitButton"}) {
        Tap(button);
        Dismiss("MaxAvatarsPanel");
        EXPECT_EQ(Count(), Presets);
    }
}

TEST_F(Wardrobe, TriesANewAvatarAgainExactlyOnce) {
    LaunchToWardrobe();
    Play("fail AddOutfit 500");
    Tap("NewPuppetButton");
    ASSERT_EQ(Dump()["popup"], "InternetLossPanel_NewAvatar");
    // Escape stands for the popup's button. The second press comes 0.05 seconds later, while the
    // new try may still be running, and must not start another.
    Play("fail none \n key Escape \n wait 0.05 \n key Escape \n wait 1 \n wait idle");
    ExpectAtRest();
    EXPECT_EQ(Count(), Presets + 1);
    EXPECT_EQ(Active()["type"], "Puppet");
}

TEST_F(Wardrobe, ShowsWhatTheInventoryHoldsWhenTheAnswerToAWriteIsLost) {
    LaunchToWardrobe();
    const auto ownIds = [&] {
        Texts ids;
        const Record dump = Dump();
        for (const Record& slot : dump["slots"]) {
            // Lower case, as the inventory holds its ids. Both lists are sorted before they are
            // compared, since their order may differ.
            if (slot["user"]) ids.push_back(Utils::ToLower(slot["id"].get<std::string>()));
        }
        std::ranges::sort(ids);
        return ids;
    };
    const auto expectAsHeld = [&] {
        ExpectAtRest();
        Texts held = HeldOutfits();
        std::ranges::sort(held);
        EXPECT_EQ(ownIds(), held);
        EXPECT_FALSE(SentPlaceholderId());
    };
    // In these cases the inventory stores the write but the answer says 503, never comes, or says
    // 200. The wardrobe has to end up showing the write each time.
    for (const char* how : {"stored-503", "stored-drop", "stored-200"}) {
        SCOPED_TRACE(how);
        const int count = Count();
        Play(std::string("fail AddOutfit ") + how + " 1");
        Tap("NewBricklingButton");
        expectAsHeld();
        EXPECT_EQ(Count(), count + 1);

        Play(std::string("fail SetProfileOutfit ") + how + " 1");
        TapOwnStar();
        expectAsHeld();
        EXPECT_EQ(Dump()["profileSlot"], Dump()["activeSlot"]);

        Play(std::string("fail DeleteOutfit ") + how + " 1");
        Tap("DeleteOutfitButton");
        Tap("SecondButton");
        expectAsHeld();
        // The delete undoes the new avatar, so the next fault starts from the same number of
        // slots.
        EXPECT_EQ(Count(), count);
    }
    // Nothing was stored, or the inventory could not say: the popup offers another try, which stores one avatar.
    for (const char* fault : {"AddOutfit 200 1", "inventory stored-drop 2"}) {
        SCOPED_TRACE(fault);
        // Taken again each round, because here the new avatar stays.
        const int count = Count();
        Play(std::string("fail ") + fault);
        Tap("NewBricklingButton");
        ASSERT_EQ(Dump()["popup"], "InternetLossPanel_NewAvatar");
        Tap("FirstButton");
        expectAsHeld();
        EXPECT_EQ(Count(), count + 1);
    }
}

// The edit is stored, but its answer is lost and so is the list that would tell.
TEST_F(Wardrobe, AnEditWhoseFateIsUnknownIsLookedForBeforeItIsSavedAgain) {
    LaunchWithOwnAvatar();
    TapOwnStar();
    const std::string own = Active()["id"];
    // Two answers are lost: the one to the save and the one to the list that is asked for
    // afterwards.
    Play("fail inventory stored-drop 2");
    Edit();
    Dismiss("InternetLossPanel_FinishedEdit");
    // The eight presets, the avatar as it was and the edited one. Neither version may go while it
    // is unknown which one the inventory holds.
    EXPECT_EQ(Count(), Presets + 2);

    // The inventory already holds the edit under the avatar's own id, so the version from before it goes.
    TapOwnStar();
    ExpectAtRest();
    EXPECT_EQ(Count(), Presets + 1);
    EXPECT_EQ(Active()["id"], own);
    EXPECT_EQ(Active()["saved"], true);
    EXPECT_EQ(Dump()["outfit"], edited);
    // Exactly one outfit is held, so looking first has spared the inventory a second copy.
    EXPECT_EQ(HeldOutfits(), Texts{Utils::ToLower(own)});
    EXPECT_EQ(Dump()["profileSlot"], Dump()["activeSlot"]);
    EXPECT_EQ(HeldProfileOutfit(), Utils::ToLower(own));
}

TEST_F(Wardrobe, AnUnsavedAvatarThatTheInventoryMayHoldIsLookedForBeforeItIsDeleted) {
    LaunchToWardrobe();
    const Record preset = Active();
    Play("fail inventory stored-drop 2");
    Edit();
    Dismiss("InternetLossPanel_FinishedEdit");
    // The popup spoke of a failure, yet the inventory did store the copy. This is what makes a
    // delete on the screen alone insufficient.
    ASSERT_THAT(HeldOutfits(), testing::SizeIs(1));

    // The inventory cannot say, so the avatar stays; then it can, and the copy goes from there too.
    Play("fail inventory drop");
    Tap("DeleteOutfitButton");
    Tap("SecondButton");
    Dismiss("InternetLossPanel_DeleteAvatar");
    // The preset and its edited copy are both still there.
    EXPECT_EQ(Count(), Presets + 1);
    Tap("DeleteOutfitButton");
    Tap("SecondButton");
    ExpectAtRest();
    EXPECT_EQ(Count(), Presets);
    EXPECT_THAT(HeldOutfits(), testing::IsEmpty());
    // With the copy gone, the star falls back to the preset it was made from.
    EXPECT_EQ(HeldProfileOutfit(), Utils::ToLower(preset["id"].get<std::string>()));
    EXPECT_EQ(Dump()["slots"][Dump()["profileSlot"].get<int>()]["id"], preset["id"]);
}

TEST_F(Wardrobe, ANewAvatarFreesTheLockWhenItsOrderEndsWithNeitherFigureNorPopup) {
    LaunchToWardrobe();
    first = WardrobeGUI::ActiveSlot->Outfit;
    // Tap would wait for idle, but the stalled request keeps the app busy, so the script only
    // taps.
    Play("fail AddOutfit stall \n tap NewBricklingButton");
    // The order goes out once the workers have made its parts, which on a busy machine takes more frames.
    const auto ordered = [&] {
        // The journal keeps the requests sent, and the second argument of an entry names the
        // request.
        return std::ranges::any_of(Journal("OnSendRESTRequest"), [](const Record& request) {
            return request["args"][1].get<std::string>().find("AddOutfit") != std::string::npos;
        });
    };
    for (int frame = 0; frame < 600 && !ordered(); ++frame) Play("wait 0.016");
    ASSERT_TRUE(ordered());
    Play("wait 1");
    ASSERT_FALSE(WardrobeGUI::ActiveSlot->AnimatedGO());
    // While the inventory keeps the new outfit waiting, its bricks are let go, so that its figure must load them
    // again and takes some frames to arrive.
    CompoundEntityTracker::Instance().UnloadCompoundEntity(WardrobeGUI::ActiveSlot->Outfit, true);
    AssetCache::ClearCache(false);
    // As many requests finished as sent means that none is under way.
    const auto answered = [&] { return Journal("OnSendRESTRequest").size() == Journal("FinishRESTRequest").size(); };
    ASSERT_FALSE(answered());
    Play("fail none");
    for (int frame = 0; frame < 600 && !answered(); ++frame) Play("wait 0.016");
    ASSERT_TRUE(answered());
    // The figure must still be on its way when the order is called off. If it had arrived, the
    // test would pass without trying the case it is about.
    ASSERT_FALSE(WardrobeGUI::ActiveSlot->AnimatedGO());
    ASSERT_TRUE(Screen().IsBusy());

    // The focus moves on, and the order is called off: nobody is left to show a popup.
    WardrobeGUI::ActiveSlot = *std::ranges::find(Screen().AllAvatars(), first, &UI::AvatarSlot::Outfit);
    RequestOperator::Instance().StopDownloads({1, 2});
    Play("wait 1");
    EXPECT_EQ(Dump()["popup"], nullptr);
    // Neither a figure nor a popup arrives to free the lock, so ending the order has to do it.
    EXPECT_EQ(Dump()["locked"], false);
}

TEST_F(Wardrobe, MovesTheStarOnlyWhenTheServerAgrees) {
    LaunchWithOwnAvatar();
    const Record before = Dump()["profileSlot"];
    Play("fail SetProfileOutfit drop");
    TapOwnStar();
    Dismiss("InternetLossPanel_SetActiveAvatar");
    EXPECT_EQ(Dump()["profileSlot"], before);
    // The first tap moves the star and the second lands on a star already on. That one must not
    // switch it off, as some avatar has to be the profile.
    for (int taps = 0; taps < 2; ++taps) {
        TapOwnStar();
        EXPECT_EQ(Dump()["profileSlot"], 0);
        ExpectAtRest();
    }
}

TEST_F(Wardrobe, KeepsBothVersionsWhenASaveFails) {
    LaunchWithOwnAvatar();
    TapOwnStar();
    const Record original = Active()["id"];
    Play("fail AddOutfit 503");
    Edit();
    Dismiss("InternetLossPanel_FinishedEdit");
    // The edit failed to save, so it stands beside the avatar it came from, which keeps slot 0 and
    // the star.
    EXPECT_EQ(Count(), Presets + 2);
    EXPECT_EQ(Dump()["slots"][0]["id"], original);
    EXPECT_EQ(Dump()["profileSlot"], 0);
    EXPECT_EQ(Active()["saved"], false);

    // An edit that is not saved yet cannot be edited further: the button leaves the wardrobe at
    // rest. The star is what saves it.
    Tap("EditOutfitButton");
    ExpectAtRest();
    Play("fail AddOutfit garbage");
    TapOwnStar();
    // An answer that cannot be read counts as a failed save, so the popup is the same as for the
    // 503.
    Dismiss("InternetLossPanel_FinishedEdit");
    TapOwnStar();
    ExpectAtRest();
    EXPECT_EQ(Active()["saved"], true);
    EXPECT_NE(Active()["id"], original);
    EXPECT_EQ(Dump()["outfit"], edited);
}

TEST_F(Wardrobe, AnEditedPresetKeepsASlotOfItsOwn) {
    LaunchToWardrobe();
    const Record preset = Active();
    Play("fail AddOutfit 500");
    Edit();
    Dismiss("InternetLossPanel_FinishedEdit");
    // With nine slots, index 8 is the last, so the edited copy went in ahead of its preset and
    // left the star with it.
    EXPECT_EQ(Dump()["slots"][Presets]["id"], preset["id"]);
    EXPECT_EQ(Dump()["profileSlot"], Presets);

    // The server has never heard of the copy, so it is not asked.
    Play("fail DeleteOutfit 500");
    Tap("DeleteOutfitButton");
    Tap("SecondButton");
    ExpectAtRest();
    EXPECT_EQ(Count(), Presets);
}

TEST_F(Wardrobe, ASavedPresetBecomesTheUsersProfileOutfit) {
    LaunchToWardrobe();
    const Record preset = Active();
    Edit();
    ExpectAtRest();
    EXPECT_EQ(Active()["user"], true);
    EXPECT_NE(Active()["id"], preset["id"]);
    // Once the save succeeds the star moves to the copy. After a failed save it stays with the
    // preset.
    EXPECT_EQ(Dump()["profileSlot"], Dump()["activeSlot"]);
    EXPECT_EQ(Dump()["slots"][Presets]["id"], preset["id"]);
}

TEST_F(Wardrobe, AFailedDeleteDeletesNothing) {
    LaunchWithOwnAvatar();
    TapOwnStar();
    // Its bundles are on the disk already, so it could be built whatever the server says.
    first->State = OutfitState::Unsupported;
    const Record own = Active();
    Tap("DeleteOutfitButton");
    // The first button of the question calls the delete off, and the second one confirms it.
    Dismiss("DeleteAvatarPanel");

    // No other figure can be built; the profile cannot move; it moves, but the delete is refused.
    for (const auto& [fault, profile] :
         {std::pair{"bricks 404", 0}, {"SetProfileOutfit 500", 0}, {"DeleteOutfit 500", 1}}) {
        SCOPED_TRACE(fault);
        Play(std::string("fail ") + fault);
        Tap("DeleteOutfitButton");
        Tap("SecondButton");
        Dismiss("InternetLossPanel_DeleteAvatar");
        EXPECT_EQ(Active(), own);
        EXPECT_EQ(Dump()["profileSlot"], profile);
    }
}

TEST_F(Wardrobe, ADeleteWaitsForTheConnectionAndPassesABrokenNeighbourBy) {
    LaunchWithOwnAvatar();
    Screen().AllAvatars()[1]->Outfit->State = OutfitState::Unsupported;
    Play("fail probe drop");
    Tap("DeleteOutfitButton");
    Tap("SecondButton");
    // With the probe failing, nothing is deleted yet. The popup's button then carries the same
    // delete through, without another question.
    EXPECT_EQ(Count(), Presets + 1);
    Dismiss("InternetLossPanel_DeleteAvatar");
    EXPECT_EQ(Count(), Presets);
    // The broken neighbour moves up into slot 0 and cannot be shown, so the focus passes it by and
    // lands on slot 1.
    EXPECT_EQ(Dump()["activeSlot"], 1);
}

TEST_F(Wardrobe, AFailedBundleNeverCostsAnAvatar) {
    LaunchWithOwnAvatar();
    // Makes the neighbour count as the user's own, so a failed load must not remove it from the
    // row.
    Screen().AllAvatars()[1]->Outfit->UserOutfit = true;
    Play("fail bricks 500 \n tap 0.97 0.5 \n wait idle");
    ASSERT_EQ(Dump()["popup"], "InternetLossPanel_WardrobeOutfit");
    Play("fail none");
    Tap("FirstButton");
    EXPECT_EQ(Dump()["locked"], false);
    EXPECT_EQ(Dump()["popup"], nullptr);
    EXPECT_EQ(Count(), Presets + 1);
    // The button only closed the popup, so the avatar stays as a thumbnail until it is tapped.
    EXPECT_EQ(Active()["live"], false);
    EXPECT_TRUE(WardrobeGUI::ActiveSlot->HasThumbnail());
    // The name goes into the script as it is, so coordinates work as well and this taps the middle
    // of the screen.
    Tap("0.5 0.5");
    ExpectAtRest();

    // Without a connection, the popup's button itself tries again.
    Play("fail / drop \n tap 0.97 0.5 \n wait idle");
    Dismiss("InternetLossPanel_WardrobeOutfit");
}

TEST_F(Wardrobe, AStartWhoseCachedManifestVouchesForDamagedPrintsShowsTheLiveFigure) {
    // The first start, by the program in a process of its own, fills the launch cache and the bundle cache.
    Files::Replace(folder.Path() / "first.txt", "wait state WARDROBE\nwait idle\n");
    const auto program = Folders::BesideProgram({}).applicationData / "../bin/avatar-builder";
    // The program runs inside the test's folder with that as its data folder, so its caches lie
    // where the launch below will look for them.
    ASSERT_EQ(std::system(fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY '{}' --headless --no-draw --seed 1 "
                                      "--size 360x640 --no-ar --data-dir . --script first.txt >first.log 2>&1",
                                      folder.Path().string(), program.string())
                              .c_str()),
              0)
        << Files::Read(folder.Path() / "first.log").value_or("");

    // The services are sound, but the manifest in the launch cache came altered: it gives each print the checksum of
    // a damaged copy of it.
    const auto cached = folder.Path() / "LaunchCache/androidManifest.json";
    Record manifest = Record::parse(Files::Read(cached).value());
    for (Record& entry : manifest["decorations"]) {
        // The id is written out as JSON, which gives the bare folder name only because it is a
        // number. A string would bring its quotes along.
        const Bytes genuine = Files::Read(Folders::BesideProgram({}).applicationData / "service/decorations" /
                                          entry["id"].dump() / (entry["revision"].get<std::string>() + ".zip"))
                                  .value();
        // A checksum of the first half of the file, so the genuine print no longer matches its own
        // entry.
        entry["checksum"] = Hash128::Of(genuine.substr(0, genuine.size() / 2)).ToString();
    }
    Files::Replace(cached, manifest.dump());

    LaunchToWardrobe();
    // Shows that the altered checksums were really met. Without this, the test could pass by never
    // loading a print.
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("does not match its checksum")));
    EXPECT_EQ(Active()["live"], true);
    ExpectAtRest();
    // The start has replaced the altered manifest in the cache, so the next one does not meet it
    // again.
    EXPECT_NE(Record::parse(Files::Read(cached).value()), manifest);
}

TEST_F(Wardrobe, TellsTheHostOnlyOfAShareThatArrived) {
    LaunchToWardrobe();
    // Neither way out may tell the host of a share. The count of 0 further down covers both of
    // these as well as the refused share.
    for (const char* leave : {"tap CancelButton2", "key Escape"}) {
        Tap("ShareAvatarButton");
        EXPECT_EQ(Dump()["state"], "SHARING_DEFAULT");
        Play(leave + std::string("\n wait idle"));
        ExpectAtRest();
    }
    Play("fail ShareAvatar 500");
    Tap("ShareAvatarButton");
    Tap("ConfirmButton");
    Dismiss("InternetLossPanel_WardrobeOutfit");
    EXPECT_EQ(Journal("OnABSharedAvatar").size(), 0);

    Tap("ShareAvatarButton");
    Tap("ConfirmButton");
    ExpectAtRest();
    EXPECT_EQ(Journal("OnABSharedAvatar").size(), 1);

    WardrobeGUI::UserAccountType = UI::UserAccountType::VPC_Revoked;
    Tap("ShareAvatarButton");
    // A revoked account gets this popup straight from the share button, before any panel where a
    // share could be confirmed.
    Dismiss("VpcRevokedOnShare");
}

TEST_F(Wardrobe, TheBusyMarkEndsWithItsShareThoughAnotherHasBegun) {
    LaunchWithOwnAvatar();
    const auto mark = WardrobeGUI::ActiveSlot->OutfitButtons->Find("DeleteOutfitButton/DeleteOutfitButtonIndicator");
    Screen().ShareAvatar(WardrobeGUI::ActiveSlot);
    Play("wait 0.1");
    // The share and its confirmation are called directly, because Tap would wait until the share
    // was over, and the mark has to be seen while it lasts.
    Screen().defaultSharingPanelController->confirmButton->onClick();
    EXPECT_TRUE(mark->Owner().IsActive());
    // Changes the state while the first share is still running, so its end meets a screen that is
    // no longer its own.
    ZavureZezorod::Instance->ChangeAppState(ZavureZezorodState::SHARING_AR);
    Play("wait 0.1 \n wait idle");
    EXPECT_EQ(Dump()["state"], "SHARING_AR");
    EXPECT_FALSE(mark->Owner().IsActive());
}

TEST(ShareParameters, WriteNumbersWithSevenDigitsAtMost) {
    const auto wave = AvatarPoseGenerator::AvatarPose::Wave;
    EXPECT_EQ(WardrobeGUI::GenerateAdditionalShareParams(wave, "E", 3, "A", 0.5f), "Wave_E_3_A_0.5");
    // The nearest float to 1/3 is about 0.33333334, and seven digits cut it to 0.3333333. The 0.5
    // above gets no zeros added.
    EXPECT_EQ(WardrobeGUI::GenerateAdditionalShareParams(wave, "E", 3, "A", 1.0f / 3), "Wave_E_3_A_0.3333333");
}

TEST_F(Wardrobe, EveryPopupHasTextsThatFitInEveryLanguage) {
    LaunchToWardrobe();
    UI::ABPopupGUI& popups = *Screen().PopupGUI;
    for (const char* culture : {"en-us", "de-de", "fr-fr", "es-es"}) {
        ZavureZezorod::Instance->LocalizationManager->LoadLocalization(culture);
        popups.LocalizePanels("GUI/");
        // Panels that are not open are inactive, so the search has to include them or it would
        // miss nearly every text.
        for (const auto& label : popups.Owner().GetComponentsInChildren<Label>(Search::IncludeInactive)) {
            EXPECT_GE(label->FittedFontSize(), 18) << culture << ' ' << label->Owner().Path();
            EXPECT_FALSE(label->text.empty() || label->Overflows()) << culture << ' ' << label->Owner().Path();
        }
    }
    EXPECT_THAT(Logged(LogLevel::Warn), testing::IsEmpty());
}

TEST_F(Wardrobe, APopupThatCannotShowFreesItsCallersLock) {
    LaunchToWardrobe();
    UI::ABPopupGUI& popups = *Screen().PopupGUI;
    Texts ran;
    // Holds the list by reference, so the list must outlive every popup that could still run one
    // of these callbacks.
    const auto note = [&](const char* what) { return Action([&ran, what] { ran.push_back(what); }); };
    popups.ShowPopUpPanel("MaxAvatarsPanel", false, note("unlock 1"), note("first 1"));
    popups.ShowPopUpPanel("VpcRevokedOnShare", true, note("unlock 2"), note("first 2"));
    Tap("FirstButton");
    popups.ShowPopUpPanel("MaxAvatarsPanel", false, note("asleep"));
    EXPECT_ANY_THROW(popups.ShowPopUpPanel("NoSuchPanel", true, note("unknown")));
    // The second panel finds the first one still up, so its unlock runs at once. The button then
    // runs the first panel's own callback. The request made after that cannot show either and
    // gives its lock back at once, and the unknown name does so before it throws.
    EXPECT_EQ(ran, (Texts{"unlock 2", "first 1", "asleep", "unknown"}));
    EXPECT_FALSE(popups.DiscardPopup());
}

}  // namespace
