/*
 * Follows the builder from its launch to the wardrobe or to its exit, and checks what the host
 * gets to see: the journal of calls, the log, the popup and the single exit. Options go in before
 * Launch, and failures are scripted after it, before the frames in which the requests are made.
 * Start-up problems fall into three groups: some are logged and passed over, some hold the start
 * behind a popup while it is tried again, and an unreadable start string ends the run.
 */
#include "assets/types/text_assets.h"
#include "avatar/service/avatar_generator_service.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/stage/avatar_audio.h"
#include "builder/tracking_ab.h"
#include "builder/zavure_zezorod.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/texture.h"
#include "engine/io/key_value_store.h"
#include "engine/net/web_request.h"
#include "engine/ui/graphic.h"
#include "screens/zavure_zezorod_gui.h"
#include "support/app_test.h"

namespace PLIX::AB {

using namespace testing;
using StartUp = Testing::AppTest;

TEST_F(StartUp, ShakesHandsShowsALiveFigureAndClosesOnce) {
    Launch();
    float progress = 0;
    std::set<float> steps;
    script->driver.WaitUntil("the wardrobe", [&] {
        // The instance does not exist in the first frames, which count as no progress.
        const float now = ZavureZezorod::Instance ? ZavureZezorod::Instance->GetStartupEntitiesProgress() : 0;
        // The exchange stores the new value and yields the previous one, so each sample is
        // compared with the one before it and progress may never fall.
        EXPECT_GE(now, std::exchange(progress, now));
        steps.insert(now);
        return ZavureZezorod::AppState == ZavureZezorodState::WARDROBE;
    });
    EXPECT_EQ(progress, 1);
    // At least four different values, so that the bar moves in steps and does not jump from
    // nothing to full.
    EXPECT_GE(steps.size(), 4u);

    Play("wait idle");
    const Record state = Dump();
    EXPECT_EQ(state["activeSlot"], state["profileSlot"]);
    EXPECT_EQ(state["slots"][state["activeSlot"].get<int>()]["live"], true);

    Play("tap DoneButton \n wait exit");
    EXPECT_THAT(ZavureZezorod::Instance->AvatarAudio->interactionSource->ClipsUnderWay(), Contains("click"));
    // The builder has left already. Neither this second close nor the tracking call after it may
    // reach the host, so the journal below ends with one OnABExit.
    ZavureZezorod::Instance->CloseZavureZezorod(false, true);
    TrackingAB::Instance().TrackNavigation("too late");

    Texts names;
    for (const Record& line : Journal()) names.push_back(line["name"]);
    // Three requests are sent before the first one finishes, so they run side by side; the fourth
    // waits for all three.
    const char *Send = "OnSendRESTRequest", *Finish = "FinishRESTRequest";
    EXPECT_THAT(names, ElementsAre("OnKiroEngineReady", "InitZavureZezorod", Send, Send, Send, Finish, Finish, Finish,
                                   Send, Finish, "TrackState", "OnABExit"));
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
}

class UnreadableStart : public Testing::AppTest, public WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(UnreadableStart, EndsWithOneErrorAndOneExit) {
    // The start string is read during the launch, so it has to be in place before.
    options.startString = GetParam().first;
    Launch();
    Play("wait exit");
    // Exactly one error, which names the field at fault, and one exit: the host must not be told
    // twice.
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr(GetParam().second)));
    EXPECT_THAT(Journal("OnABExit"), SizeIs(1));
}

// The screen is 640 pixels high.
INSTANTIATE_TEST_SUITE_P(At, UnreadableStart,
                         Values(std::pair{"WEB|LIVE|en-us|tall|0|VPC|true|||", "StatusBarHeight"},
                                std::pair{"WEB|LIVE|en-us|0|640|VPC|true|||", "NavigationBarHeight"}),
                         [](const auto& run) { return std::to_string(run.index); });

TEST_F(StartUp, GoesOnWithoutTheLoadingImageAndTheUnlockedItems) {
    options.mute = true;
    Launch();
    Play("fail NewOutfitTransparentBackground garbage \n fail GetUnlockedItems garbage \n wait state WARDROBE");
    EXPECT_THAT(Logged(LogLevel::Warn), Contains(StartsWith("Failed fetching loading image with error : ")));
    // The loading image costs a warning, and both failures together no more than one error;
    // neither keeps the wardrobe from opening.
    EXPECT_THAT(Logged(LogLevel::Error), SizeIs(1));
    EXPECT_TRUE(ZavureZezorod::Instance->AvatarAudio->interactionSource->mute);
    EXPECT_TRUE(ZavureZezorod::Instance->AvatarAudio->reactionSource->mute);
}

TEST_F(StartUp, TheLoadingImageGoesBackToItsFileOnceTheWardrobeStands) {
    LaunchToWardrobe();
    const auto picture =
        std::dynamic_pointer_cast<Texture>(ZavureZezorod::Instance->ZavureZezorodGUI->LoadingViewAvatarImage->texture);
    ASSERT_TRUE(picture);
    // Taken before the wait, so that there is something to compare with once the texture has let
    // go of its pixels.
    const Image shown = picture->GetImage();
    Play("wait 0.1");
    EXPECT_FALSE(picture->HoldsPixels());
    // Shown again, it has the same pixels.
    EXPECT_TRUE(picture->GetImage() == shown);
    // Two empty pictures would be equal as well, so the size is checked too.
    EXPECT_GT(picture->Width(), 8);
}

TEST_F(StartUp, ReadsTheARSwitchAndTheInventorysEndpoints) {
    LaunchToWardrobe();
    const auto read = [](const std::string& members) {
        ZavureZezorod::Instance->CustomConfigurationDownload(
            JsonAsset({}, R"({"configuration": {)" + members + "}}", true));
    };
    const std::string endpoints = R"("endpoints": {"privateinventory": [
        {"name": "AddOutfit", "url": "http://first/x"}, {"name": "AddOutfit", "url": "http://host/root/inventory/Add"}]})";
    // The switch is on for the text "TRUE" in any case shown here and for a real true; the number
    // 1 does not count.
    for (const auto& [value, on] : {std::pair{R"("TRUE")", true}, {R"("yes")", false}, {"true", true}, {"1", false}}) {
        read(endpoints + R"(, "customvalues": {"artoggled": )" + value + "}");
        EXPECT_EQ(ZavureZezorod::ARFeatureEnabled, on) << value;
    }
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
    // Without the custom values the configuration is still accepted, at the price of one warning.
    read(endpoints);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre(HasSubstr("artoggled missing")));
    EXPECT_EQ(ZavureZezorod::Instance->Provider()->BuilderEndpoints().NewOutfitImage(),
              "http://host/root/assets/NewOutfitTransparentBackground.png");
    // Endpoints without the private inventory are an error, as the builder could not reach its
    // outfits.
    EXPECT_ANY_THROW(read(R"("endpoints": {"public": []})"));
}

TEST_F(StartUp, TrackingReachesTheHostAsValidJson) {
    LaunchToWardrobe();
    // The value holds quotes and a backslash, so pasting it into the JSON unescaped would break
    // it: a quote becomes \" and the backslash \\.
    TrackingAB::Instance().TrackCustom("Add new", R"(a "quoted\" name)");
    EXPECT_EQ(Journal("TrackCustom").at(0)["args"],
              Record({"", R"({"ZavureZezorodAction":"Add new","ZavureZezorodValue":"a \"quoted\\\" name"})"}));
}

TEST_F(StartUp, EvenTheFirstDownloadHasATimeOut) {
    Launch();
    // A stalled request stays under way, so its WebRequest can still be looked at.
    Play("fail appconfig stall \n wait 0.5");
    const auto configuration =
        std::static_pointer_cast<Asset>(ZavureZezorod::Instance->AvatarGeneratorService->StartupAssets[0]);
    EXPECT_EQ(configuration->WebRequest->timeout, 40);
}

TEST_F(StartUp, AStartThatKeepsFailingTriesAgainLaterAndSaysSoOnce) {
    Launch();
    // Four failures in a row: the attempts wait one, two and four seconds before they go again.
    Play("fail backendchanges 500 4 \n wait 5");
    // The fourth attempt comes after 1 + 2 + 4 = 7 seconds at the earliest, so at five seconds
    // failures are still to come and the popup is up.
    EXPECT_EQ(Dump()["state"], "START");
    EXPECT_EQ(Dump()["popup"], "InternetLossPanel_Randomizing");
    Play("wait 5");
    EXPECT_EQ(Dump()["state"], "START");
    Play("wait state WARDROBE");
    const auto warnings = Logged(LogLevel::Warn);
    // Four failures, but two warnings: repeated attempts add none.
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("backendchanges"), HasSubstr("could not start"))) << warnings.size();
}

TEST_F(StartUp, ADeviceOutOfMemoryEndsTheRunWithItsReasonAndKeepsWhatWasStored) {
    LaunchToWardrobe();
    const std::string profile = HeldProfileOutfit();
    ASSERT_FALSE(profile.empty());
    KeyValueStore::Instance().SetString("kept", "yes");
    // More than the software rasteriser gives one texture.
    const auto huge = std::make_shared<RenderTarget>(16384, 16384, 0, TargetFormat::RgbaFloat);
    Graphics::Blit(Texture::White(), huge);
    try {
        // The allocation fails while drawing, and the error comes out of the frame loop as an
        // exception.
        Play("wait 1");
        ADD_FAILURE() << "The builder went on";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("out of memory"));
    }
    // Nor does it go on when it is asked again.
    EXPECT_THROW(app->RunFrame(1.0f / 60), std::runtime_error);
    EXPECT_EQ(HeldProfileOutfit(), profile);
    script.reset();
    app.reset();
    // Read from the file by a new store after the app has gone, so the value must have reached the
    // disk and not just memory.
    EXPECT_EQ(KeyValueStore(folder.Path() / "preferences.json").GetString("kept"), "yes");
}

class FailedStart : public Testing::AppTest, public WithParamInterface<const char*> {};

TEST_P(FailedStart, OffersAPopupThatClosesTheBuilder) {
    Launch();
    // The failure has no count, so attempts made in the meantime fail as well and the popup stays.
    Play(std::string("fail ") + GetParam() + "\n wait idle");
    EXPECT_EQ(Dump()["popup"], "InternetLossPanel_Randomizing");
    EXPECT_EQ(Dump()["state"], "START");
    Play("tap FirstButton \n wait exit");
    EXPECT_THAT(Journal("OnABExit"), SizeIs(1));
}

// The cases mix lost connections, error statuses and unreadable answers over the start-up
// requests. A dropped GetUnlockedItems holds the start, whereas a garbled one is passed over in
// the test further up.
INSTANTIATE_TEST_SUITE_P(At, FailedStart,
                         Values("/ drop", "appconfig garbage", "backendchanges 500", "GetAllItems truncate",
                                "connectome garbage", "bundlemanifest 404", "GetUserOutfits 401",
                                "GetUserOutfits garbage", "GetUnlockedItems drop", "GetProfileOutfit garbage",
                                "SetProfileOutfit 500"),
                         [](const auto& run) { return std::to_string(run.index); });

}  // namespace PLIX::AB
