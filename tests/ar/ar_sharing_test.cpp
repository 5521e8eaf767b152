/*
 * Drives AR sharing with scripted input and checks the photo, the placed copy, the ways out and
 * what the host is told. Open, Place and Frame build on one another: the first launches the app
 * and stops at the choice, the second goes on to a placed copy, the third to the shutter. Options
 * must therefore be set before calling them. Told reads the journal from where Open ended, so the
 * launch does not count. Only Place fills view; tests that stop at Open find their objects
 * themselves.
 */
#include "ar/ar_canvas_controller.h"
#include "ar/ar_manager.h"
#include "ar/ar_sharing_controller.h"
#include "ar/ar_sharing_data.h"
#include "avatar/figure/face_deco_player.h"
#include "builder/stage/animation_players.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "host/desktop/screen_search.h"
#include "rendering/rendering_manager.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "support/app_test.h"
#include "support/pictures.h"

namespace Testing {
namespace {

using namespace Kiro;
using namespace PLIX::AB;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ArSharing : public AppTest {
protected:
    void Open() {
        LaunchToWardrobe();
        Play("tap ShareAvatarButton \n wait idle");
        // Told skips this many lines, so it must be taken after the choice is open and before the
        // test acts.
        _seen = Journal().size();
    }
    void Place() {
        Open();
        Play("tap Button_AR_Sharing \n tap Button_Warning_Confirm \n look 0 35");
        Play("wait ar PositionSizeAndOrientation \n wait idle");
        view = FindComponent<AR::ARSharingController>();
    }
    void Frame() {
        Place();
        Play("tap Button_Ready_Scale* \n wait ar TakingPhoto \n wait idle");
    }

    /// What the host has been told since the choice opened: calls by name, tracking events by what they say.
    Texts Told() const {
        Texts told;
        // The journal is held by name in the loop because the span only points into it. It only
        // has to be at least as long as it was in Open for subspan to be valid.
        for (const std::vector<Record> lines = Journal(); const Record& line : std::span(lines).subspan(_seen)) {
            if (line["name"] == "TrackCustom") {
                const Record event = Record::parse(line["args"][1].get<std::string>());
                // A missing key gives an empty half, so an event with an action and no value reads
                // "Share Avatar AR=".
                told.push_back(event.value("ZavureZezorodAction", "") + "=" + event.value("ZavureZezorodValue", ""));
            } else if (line["to"] == "host") {
                // Page changes all share the name TrackState, so the page in the first argument is
                // told instead.
                told.push_back(line["name"] == "TrackState" ? line["args"][0] : line["name"]);
            }
        }
        return told;
    }
    std::optional<Image> SharedPicture() const {
        // A file that cannot be read becomes empty bytes, and the tests count on those decoding to
        // no picture.
        return Image::Decode(Files::Read(folder.Path() / "shared/avatar-001.png").value_or(""));
    }

    Ref<AR::ARSharingController> view;

private:
    std::size_t _seen = 0;
};

struct Visit {
    std::string name, account;
    std::string steps;              ///< After the shutter.
    std::vector<std::string> told;  ///< After the three pages that every account passes.
    bool handsOverPicture;
};

// The suite takes each test's name from this, so a visit's name must be unique and hold only
// letters, digits and underscores.
void PrintTo(const Visit& visit, std::ostream* out) { *out << visit.name; }

// The visit that goes back twice enters TakingPhoto two more times, yet expects only one more
// artakephoto_VPC. The offline and the revoked visit expect nothing after the three pages.
const Visit Visits[] = {
    {"NoAccount", "None", "wait 1 \n wait ar TakingPhoto \n tap Button_Exit", {"arclose=artakephoto_None"}, false},
    {"PlayAccountSignsUp",
     "PlayAccount",
     "wait ar PlayAccLogin \n tap Button_SignUp* \n wait exit",
     {"zavurezezorod:arunlock_PlayAccount", "upgradeaccount=PlayAccount", "OnARPlayAccSignUp", "OnABExit"},
     true},
    {"EmailPlusLogsIn",
     "Email_Plus",
     "wait ar EmailPlusLogin \n tap Button_Login* \n wait exit",
     {"zavurezezorod:arunlock_Email_Plus", "OnARPlayAccLogin", "OnABExit"},
     true},
    {"ConsentedGoesBackTwiceAndShares",
     "VPC",
     "wait ar PhotoTaken \n key Escape \n wait ar TakingPhoto \n tap Button_Back \n tap Button_Ready_Scale \n"
     "tap Button_Take_Photo \n tap Button_Confirm_Photo",
     {"zavurezezorod:artakephoto_VPC", "OnARSharedAvatarImage", "Share Avatar AR="},
     true},
    {"ConsentedIsOffline", "VPC", "fail probe drop \n tap Button_Confirm_Photo \n tap FirstButton", {}, false},
    {"RevokedIsRefused",
     "VPC_Revoked",
     "wait ar PhotoTakenRevoked \n tap Button_Confirm_Photo \n wait ar PhotoTakenRevokedNotification \n"
     "key Escape \n tap Button_Revoked_OK",
     {},
     false},
};

class ArAccounts : public ArSharing, public ::testing::WithParamInterface<Visit> {};

TEST_P(ArAccounts, TellTheHostExactlyWhatTheAccountAllows) {
    const Visit& visit = GetParam();
    options.account = visit.account;
    Frame();
    Play("tap Button_Take_Photo \n" + visit.steps);
    // The two login visits end with the app exiting, and then there is no wardrobe to wait for.
    if (!app->HasEnded()) Play("wait state WARDROBE \n wait idle");

    // For VPC the list starts with arstart_VPC, arplace_VPC and artakephoto_VPC, each behind the
    // same prefix. It is compared whole and in order, so one call too many fails just as a missing
    // one does.
    Texts expected;
    for (const char* page : {"arstart_", "arplace_", "artakephoto_"}) {
        expected.push_back("zavurezezorod:" + (page + visit.account));
    }
    expected.insert(expected.end(), visit.told.begin(), visit.told.end());
    EXPECT_EQ(Told(), expected);
    EXPECT_EQ(SharedPicture().has_value(), visit.handsOverPicture);
    // Being offline or refused is an expected course, so not even those visits may log an error.
    EXPECT_THAT(Logged(LogLevel::Error), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, ArAccounts, ::testing::ValuesIn(Visits), ::testing::PrintToStringParamName());

TEST_F(ArSharing, ThePhotoIsTheSquareInTheFrameWithTheFigureAndWithoutTheInterface) {
    Frame();
    Play("tap Button_Take_Photo \n wait ar PhotoTaken");
    // With the interface transparent and the figure hidden, the screen shows the bare room to
    // compare the photo with.
    view->arCanvasController->cgMaster->alpha = 0;
    view->spawnedAvatar->SetActive(false);
    Play("wait 0.1");
    // The cut has the size of the photo, so a fraction names the same spot in both: (0.5, 0.65) is
    // about pixel (166, 216).
    const Image room = Graphics::CaptureScreen().Cropped({14, 154, 332, 332});
    view->arCanvasController->cgMaster->alpha = 1;
    Play("tap Button_Confirm_Photo \n wait state WARDROBE \n wait idle");

    const Image photo = SharedPicture().value();
    KeepPicture("ar-photo", photo);
    ASSERT_EQ(photo.Width(), 332);
    ASSERT_EQ(photo.Height(), 332);
    // Where the border and the dark surround were, and where the figure is.
    for (const Vector2& at : {Vector2(0.005f, 0.5f), {0.995f, 0.3f}, {0.5f, 0.005f}, {0.01f, 0.01f}}) {
        EXPECT_THAT(PixelAt(photo, at.x, at.y), IsNearColor(PixelAt(room, at.x, at.y), 8));
    }
    // The figure has been hidden since before the confirm tap, so finding it here also shows that
    // the photo was taken at the shutter and not at the confirmation.
    EXPECT_THAT(PixelAt(photo, 0.5f, 0.65f), ::testing::Not(IsNearColor(PixelAt(room, 0.5f, 0.65f), 8)));
}

TEST_F(ArSharing, AFigureBesideOrBehindTheCameraCannotBePhotographed) {
    Frame();
    const AR::ARLayout& layout = view->arCanvasController->Layout(false);
    // The second look has the figure straight behind the camera.
    for (const char* away : {"look 80 35", "look 180 -35"}) {
        // The shutter is tapped all the same: the state must stay at TakingPhoto and the notice
        // must show.
        Play(away + std::string("\n wait 1 \n tap Button_Take_Photo \n wait 0.5"));
        EXPECT_EQ(Dump()["ar"], "TakingPhoto") << away;
        EXPECT_TRUE(layout.textAvatarNotInView->IsEnabled()) << away;
    }
    // Without this look back, a notice that is simply on all the time would pass.
    Play("look 0 35 \n wait 1");
    EXPECT_FALSE(layout.textAvatarNotInView->IsEnabled());
}

TEST_F(ArSharing, TheCopyIsScaledAndTurnedAndStaysAlive) {
    // The size has to be set before Place, which launches the app.
    options.width = 640;
    options.height = 480;
    Place();
    const float scale = view->scaleFactor, yaw = view->spawnHolder->EulerAngles().y;
    // The first scale grows with the distance of the first hit: at a distance of 2 it is 0.01 +
    // 0.34 * 2 / 4 = 0.18.
    EXPECT_NEAR(scale, 0.01f + 0.34f * view->s_Hits.at(0).distance / 4, 0.01f);
    Play("tap Button_Big_Tablet \n wait 0.1");
    EXPECT_NEAR(view->animatedHolder->GetTransform().LocalScale().y, scale + 0.0289f, 1e-5f);
    Play("drag 0.4 0.3 0.6 0.3 0.1");
    // The drag to the right covers a fifth of the width, 128 of 640 pixels, and must lower the yaw
    // by 30 to 50 degrees.
    EXPECT_NEAR(yaw - view->spawnHolder->EulerAngles().y, 40, 10);

    const auto player = view->spawnedAvatar->GetComponentInChildren<SkinnedAnimationPlayer>();
    const auto face = view->spawnedAvatar->GetComponentInChildren<PLIX::ZadaviVIZ::FaceDecoPlayer>();
    std::set<const void*> clips, expressions;
    // Waits up to 600 steps of 0.1, and stops as soon as both the clip and the face's picture have
    // changed once. The pointers are only told apart, never followed.
    for (int step = 0; step < 600 && (clips.size() < 2 || expressions.size() < 2); ++step) {
        Play("wait 0.1");
        clips.insert(player->CurrentEntry());
        expressions.insert(face->Owner().GetComponent<Renderer>()->SharedMaterial()->MainTexture().get());
    }
    EXPECT_GT(clips.size(), 1u);
    EXPECT_GT(expressions.size(), 1u);
}

TEST_F(ArSharing, EveryWayOutOfTheChoiceEndsInTheWardrobe) {
    Open();
    for (const char* leave : {"key Escape", "tap Button_Cancel_Sharing", "tap 0.5 0.95",
                              "tap Button_AR_Sharing \n key Escape", "tap Button_Quick_Share \n tap CancelButton2",
                              "tap Button_AR_Sharing \n tap Button_Warning_Confirm \n wait 0.2 \n key Escape"}) {
        // Each way begins at the open choice, which the end of the round opens again for the next.
        Play(leave + std::string("\n wait 1 \n wait idle"));
        EXPECT_EQ(Dump()["state"], "WARDROBE") << leave;
        EXPECT_EQ(Dump()["ar"], nullptr) << leave;
        Play("tap ShareAvatarButton \n wait idle");
    }
    // Two of the six ways choose AR, but the one with Escape straight after it must be out before
    // AR starts. So the start is told once, by the last way.
    EXPECT_THAT(Told(), ElementsAre("zavurezezorod:arstart_VPC"));
}

// The choice slides in over the share button, so a quick second tap there meets a tile on its way: it must not choose.
TEST_F(ArSharing, TwoQuickTapsOnShareShowTheChoice) {
    LaunchToWardrobe();
    // Measured once in the wardrobe, because later the panel lies over the button and the second
    // tap must still hit the same spot.
    const auto share = Desktop::PlaceOnScreen(*Desktop::FindOnScreen("ShareAvatarButton"));
    ASSERT_TRUE(share);
    const UI::WardrobeGUI& wardrobe = *FindComponent<UI::WardrobeGUI>();
    // Frames between the two taps; the panel takes 18 to come to rest.
    for (const int gap : {0, 1, 2, 3, 4, 6, 9, 12, 15}) {
        SCOPED_TRACE(gap);
        // The taps go to the driver directly, so that exactly the given number of extra frames
        // lies between them.
        script->driver.Tap(share->Center());
        for (int frame = 0; frame < gap; ++frame) script->driver.Frame();
        script->driver.Tap(share->Center());
        Play("wait 1 \n wait idle");
        EXPECT_EQ(Dump()["state"], "SHARING_AR");
        EXPECT_EQ(Dump()["ar"], nullptr);
        // The second tap must not leave the panel half faded or deaf to input either.
        EXPECT_EQ(wardrobe.cgSharingPanel->alpha, 1);
        EXPECT_TRUE(wardrobe.cgSharingPanel->interactable);
        Play("key Escape \n wait idle");
        // Stops the test here, as the next round's taps make sense only from the wardrobe.
        ASSERT_EQ(Dump()["state"], "WARDROBE");
    }
    // At rest, the tiles answer.
    Play("tap ShareAvatarButton \n tap Button_AR_Sharing \n wait 1");
    EXPECT_NE(Dump()["ar"], nullptr);
}

// AR hides the screens for longer than their pictures would stay on the GPU unseen. When it ends, none of them may be
// left to be decoded and uploaded in the first frame of the wardrobe, one after the other.
TEST_F(ArSharing, TheScreensPicturesAreReadyWhenAREnds) {
    // Textures have to be really drawn and uploaded for this test to mean something.
    options.noDraw = false;
    Open();
    std::vector<std::shared_ptr<const Texture>> shownBefore;
    // Locking keeps the textures alive through AR, so that each can still be asked about its state
    // when it ends.
    for (const auto& kept : Texture::OnGpuFromFiles()) shownBefore.push_back(kept.lock());
    // With an empty or tiny list the check below would pass without having looked at anything.
    ASSERT_GE(shownBefore.size(), 10u);
    Play("tap Button_AR_Sharing \n tap Button_Warning_Confirm \n wait 2.5");

    // When the screens are told to show again, nothing that they showed waits in its file alone.
    Texts waitingInFiles;
    // The handler runs at the moment the screens are told to show, before the first frame could
    // hide a late load. A texture that is off the GPU but still holds its pixels is not listed, as
    // it needs no decoding.
    const auto seen = FindComponent<UI::WardrobeGUI>()->arManager->arToggle.Add([&](bool shown) {
        for (const auto& texture : shownBefore) {
            if (shown && !texture->IsOnGpu() && !texture->HoldsPixels() && texture->IsDecoded())
                waitingInFiles.push_back(texture->name);
        }
    });
    Play("key Escape \n wait state WARDROBE \n wait idle");
    // The handler refers to local variables, so it must be gone before the test returns.
    FindComponent<UI::WardrobeGUI>()->arManager->arToggle.Remove(seen);
    EXPECT_THAT(waitingInFiles, IsEmpty());
}

// The profile figure's picture is drawn a frame before AR starts. What is chosen in that frame counts as it would have
// a frame earlier: a way back ends in the wardrobe with AR never started, and the AR choice again starts it once.
TEST_F(ArSharing, WhatIsChosenInTheFrameBeforeARStartsCountsAsBefore) {
    const struct {
        std::string how;
        bool starts;
    } choices[] = {{"key Escape", false}, {"Button_Cancel_Sharing", false}, {"Button_AR_Sharing", true}};
    Open();
    for (const auto& [how, starts] : choices) {
        SCOPED_TRACE(how);
        // A finger held on the button since the AR choice lifts in that frame.
        const bool key = how == "key Escape";
        const auto finger = key ? std::nullopt : Desktop::PlaceOnScreen(*Desktop::FindOnScreen(how));
        ASSERT_TRUE(key || finger);
        // Without a snapshot the picture has to be drawn again, which gives the frame between the
        // choice and the start that this test needs.
        UI::WardrobeGUI::ProfileSlot->Snapshot = nullptr;
        Play("tap Button_AR_Sharing");
        if (finger) Input::Queue(TouchEvent{TouchPhase::Began, finger->Center()});
        const auto snapshots = PLIX::ZoruvARO::RenderingManager::snapshotsRendered;
        // Runs frame by frame until the counter moves, to stop right after the picture is drawn
        // and before AR starts. A script step might run past that point; the limit of 600 keeps a
        // picture that never comes from hanging the test.
        for (int frame = 0; frame < 600 && PLIX::ZoruvARO::RenderingManager::snapshotsRendered == snapshots; ++frame)
            app->RunFrame(1.0f / 60);
        ASSERT_NE(PLIX::ZoruvARO::RenderingManager::snapshotsRendered, snapshots);
        EXPECT_EQ(Dump()["ar"], nullptr);

        // Only queued here, so the next frame is the first to see it.
        key ? Input::Queue(KeyEvent{Key::Escape, true}) : Input::Queue(TouchEvent{TouchPhase::Ended, finger->Center()});
        Play("wait 1 \n wait idle");
        if (key) Input::Queue(KeyEvent{Key::Escape, false});
        EXPECT_EQ(Dump()["state"], starts ? "SHARING_AR" : "WARDROBE");
        EXPECT_EQ(Dump()["ar"] != nullptr, starts);
        // Told counts from Open across all rounds. The choice that starts AR must therefore stay
        // last, or its arstart would be counted in the rounds that expect none.
        EXPECT_EQ(std::ranges::count(Told(), "zavurezezorod:arstart_VPC"), starts ? 1 : 0);
        if (!starts) Play("tap ShareAvatarButton \n wait idle");
    }
}

}  // namespace
}  // namespace Testing
