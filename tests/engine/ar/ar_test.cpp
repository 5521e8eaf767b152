/*
 * Runs the AR session against a simulated device in a simulated room, so that what it finds
 * depends only on where the device looks and for how long. Tests turn the device, step frames and
 * then either cast a ray through the middle of the screen or compare captured pictures. The room
 * has a table above a floor, and both turn up as planes once they have been looked at long enough.
 * An enabled ArSession is needed before anything is tracked.
 */
#include "engine/ar/ar.h"

#include "engine/ar/simulated_device.h"
#include "engine/ar/simulated_room.h"
#include "engine/device/platform.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Testing {
namespace {

using namespace Kiro;
using enum ArSessionState;

class Ar : public EngineTest {
protected:
    // The cast holds as long as the platform's device is a simulated one, which is also what the
    // first test puts in its place.
    static SimulatedArDevice& Phone() { return static_cast<SimulatedArDevice&>(*Platform().ar); }

    // Angles are in degrees, and a positive pitch looks down. The number of frames is rounded
    // down.
    void LookFor(float seconds, float yaw, float pitch) {
        Phone().Look(yaw, pitch);
        Step(int(seconds / FrameTime));
    }

    std::vector<ArHit> Cast() const {
        // The list starts with one entry, so a ray that misses has to clear it for the check below
        // to hold.
        std::vector<ArHit> hits(1);
        const bool hit = origin->Owner().GetComponent<ArRaycaster>()->Raycast(Screen().Size() / 2.0f, hits);
        EXPECT_EQ(hit, !hits.empty());
        return hits;
    }

    // Tests step through many frames without drawing them; a picture is made when one is captured.
    // The test of the smooth room switches drawing on for itself.
    void SetUp() override { Graphics::SetDrawsEveryFrame(false); }

    const Ref<ArOrigin> origin = ArOrigin::Create("Origin");
};

TEST_F(Ar, ADeviceWithoutSupportSaysSoAndNeverTracks) {
    for (const bool supported : {true, false}) {
        // The device has to be replaced before the check starts, since the answer comes from it.
        // The answer arrives a frame later, hence the step between the two states.
        Platform().ar = std::make_shared<SimulatedArDevice>(supported);
        origin->Start(ArSession::CheckAvailability());
        EXPECT_EQ(ArSession::State(), CheckingAvailability);
        Step();
        EXPECT_EQ(ArSession::State(), supported ? Ready : Unsupported);

        const auto session = Spawn<ArSession>();
        LookFor(2, 0, 35);
        EXPECT_EQ(ArSession::State(), supported ? Tracking : Unsupported);
        EXPECT_EQ(origin->Owner().GetComponent<ArAnchorService>()->IsRunning(), supported);
        EXPECT_EQ(ArSession::LightEstimate().has_value(), supported);
        EXPECT_EQ(Cast().empty(), !supported);
        session->SetEnabled(false);
        EXPECT_EQ(ArSession::State(), supported ? Ready : Unsupported);
    }
}

TEST_F(Ar, FindsOnlyWhatItHasLookedAtAndForgetsItWithTheSession) {
    const auto session = Spawn<ArSession>();
    // Looking up gives nothing to track. On the table, 0.6 s is enough for points but not for a
    // plane, and 1.4 s in total brings both the table and the floor.
    LookFor(3, 0, -60);
    EXPECT_THAT(Phone().Frame().featurePoints, testing::IsEmpty());
    LookFor(0.6f, 0, 35);
    EXPECT_THAT(Phone().Frame().featurePoints, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(Cast(), testing::IsEmpty());
    LookFor(0.8f, 0, 35);
    EXPECT_THAT(Cast(), testing::SizeIs(2));

    session->SetEnabled(false);
    session->SetEnabled(true);
    // One frame is too short to find the planes again, so a hit here would be left over from the
    // ended session.
    Step();
    EXPECT_THAT(Cast(), testing::IsEmpty());
}

TEST_F(Ar, RaysHitInsidePolygonsNearestFirstAndMeasureInSessionSpace) {
    // A moved and doubled origin tells session space from world space. At a pitch of 35 the table
    // is 0.6 / sin 35° = 1.046 away in the session, while its height in the world is -2 * 0.6 =
    // -1.2.
    origin->GetTransform().SetPosition({5, 0, 0});
    origin->GetTransform().SetLocalScale(Vector3(2));
    Spawn<ArSession>();
    LookFor(2, 0, 35);

    // The device is 0.6 above the table and 1.15 above the floor.
    const struct {
        float yaw, pitch;
        // Heights of the device above the planes that the ray should hit, nearest first. An empty
        // list means that it has to miss, as it does beyond the edges of the polygons or when it
        // points upwards.
        std::vector<float> drops;
    } cases[] = {{0, 35, {0.6f, 1.15f}}, {0, 60, {1.15f}}, {32, 33, {1.15f}}, {0, 26, {0.6f}}, {0, 12}, {180, -35}};
    for (const auto& [yaw, pitch, drops] : cases) {
        SCOPED_TRACE(testing::Message() << yaw << ", " << pitch);
        LookFor(0.1f, yaw, pitch);
        const std::vector<ArHit> hits = Cast();
        ASSERT_EQ(hits.size(), drops.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_NEAR(hits[i].distance, drops[i] / std::sin(pitch * DegToRad), 1e-3f);
            EXPECT_NEAR(hits[i].pose.position.y, -2 * drops[i], 1e-3f);
            EXPECT_NEAR(origin->camera->WorldToViewportPoint(hits[i].pose.position).x, 0.5f, 1e-3f);
        }
    }
}

TEST_F(Ar, KeysAndTheSecondButtonTurnTheDeviceAndAnchorsStayInTheRoom) {
    Spawn<ArSession>();
    const auto held = SceneObject::Create("Held");
    held->GetTransform().SetPosition({0, 0, 1});
    // The anchor has to be made before the origin moves. It then belongs to a place in the room,
    // so lifting the origin by 3 lifts it from 0 to 3.
    held->AddComponent<ArAnchor>();
    Phone().Look(0, 0);
    Input::Queue(KeyEvent{Key::Down, true});
    // A drag of 100 turns the device by 10 degrees, which is the yaw expected below.
    Input::Queue(SecondaryDragEvent{{100, 0}});
    origin->GetTransform().SetPosition({0, 3, 0});
    Step(40);

    const Vector3 angles = origin->camera->GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 30, 0.1f);
    EXPECT_NEAR(angles.y, 10, 0.5f);
    EXPECT_NEAR(held->GetTransform().Position().y, 3, 1e-4f);
}

TEST_F(Ar, DrawsTheSceneOverTheRoomAndKeepsNothingAfterwards) {
    const auto session = Spawn<ArSession>();
    Phone().Look(0, 12);
    Step();
    KeepPicture("room-ahead", Graphics::CaptureScreen());
    LookFor(2, 0, 35);
    // The picture without any content is the reference that changedRows compares with, so the
    // device must not turn from here on.
    const Image room = Graphics::CaptureScreen();
    const Color32 table = PixelAt(room, 0.5f, 0.5f);
    EXPECT_GT(table.r, table.b + 60) << "the middle of the view is not wood";

    const auto changedRows = [&](const Image& picture, int from, int to) {
        // Counts pixels that differ from the reference in the rows from the first number up to,
        // but not including, the second.
        int count = 0;
        for (int i = from * room.Width(); i < to * room.Width(); ++i) count += picture.Pixels()[i] != room.Pixels()[i];
        return count;
    };
    const auto ground = SceneObject::Create("Ground", origin->GetTransform());
    ground->AddComponent<ArPlaneRenderer>()->SetSharedMaterial(Material::Create("AR/GroundMask"));
    // The mask is centred on the first hit, which is the table in the middle of the view. That is
    // why the middle rows have to change and the lowest 250 must not.
    ShaderGlobals().SetVector("_MaskOriginPosition", {Cast().at(0).pose.position, 0});
    ShaderGlobals().SetFloat("_MaskRadius", 0.8f);
    Step();
    EXPECT_EQ(changedRows(Graphics::CaptureScreen(), 0, 960), 0) << "a multiplier of 0 hides the mask";
    ShaderGlobals().SetFloat("_MaskRadiusMult", 1);
    Step();
    const Image masked = Graphics::CaptureScreen();
    EXPECT_GT(changedRows(masked, 400, 560), 10000);
    EXPECT_EQ(changedRows(masked, 0, 250), 0) << "the mask has left the table";

    const auto points = origin->Owner().GetComponent<ArFeaturePoints>();
    points->SetSharedMaterial(Material::Create("AR/FeaturePoints"));
    Step();
    KeepPicture("room-table", Graphics::CaptureScreen());
    EXPECT_GT(changedRows(Graphics::CaptureScreen(), 0, 250), 200) << "no points on the floor";

    // Counted while the session still runs, so that ending it has to give back exactly one render
    // target.
    const auto targets = LiveCount(LiveKind::RenderTarget);
    session->SetEnabled(false);
    Step();
    EXPECT_EQ(LiveCount(LiveKind::RenderTarget), targets - 1);
    EXPECT_THAT(PixelAt(Graphics::CaptureScreen(), 0.5f, 0.5f), IsColor(Color::Black));
}

TEST_F(Ar, AScreenDrawnEveryFrameGetsTheSmoothRoomAFewFramesLater) {
    Spawn<ArSession>();
    LookFor(2, 0, 35);
    // With drawing in every frame switched off, the capture is the smooth picture straight away,
    // and it serves as the reference.
    const Image atOnce = Graphics::CaptureScreen();
    const auto targets = LiveCount(LiveKind::RenderTarget);
    const auto isAtOnce = [&] { return std::ranges::equal(Graphics::CaptureScreen().Pixels(), atOnce.Pixels()); };

    Graphics::SetDrawsEveryFrame(true);
    // The device looks elsewhere and back, so the same view has to be drawn afresh. The first
    // frame may differ from the reference, but after four more it has to match it pixel for pixel,
    // without holding more render targets.
    LookFor(0.1f, 0, 20);
    Phone().Look(0, 35);
    Step();
    EXPECT_FALSE(isAtOnce()) << "the first frame was not the quick picture";
    Step(4);
    EXPECT_TRUE(isAtOnce());
    EXPECT_EQ(LiveCount(LiveKind::RenderTarget), targets);
}

TEST_F(Ar, TheSmoothRoomIsTheRoomDrawnWholeAtTwiceTheSizeAndShrunk) {
    // The odd height gives bands of two heights, and the last band has a row more than the others.
    for (const Vector2Int& size : {Vector2Int(54, 96), Vector2Int(37, 61)}) {
        const ArFrame frame{.cameraPose = {{}, FromEuler({28, 10, 0})}, .fieldOfView = 60};
        // Two separate pictures, so that nothing drawn for one can be taken over by the other.
        SimulatedRoom::Picture large, banded;
        const auto whole = std::dynamic_pointer_cast<RenderTarget>(large.Take(frame, size * 2, true));
        ASSERT_TRUE(whole);
        const auto shrunk = std::make_shared<RenderTarget>(size.x, size.y);
        Graphics::Blit(whole, shrunk);
        const Image expected = Graphics::ReadPixels(shrunk),
                    smooth = Graphics::ReadPixels(banded.Take(frame, size, false));

        // These stop the test on a wrong size, because the loops below read both images over the
        // full size.
        ASSERT_EQ(smooth.Width(), size.x);
        ASSERT_EQ(smooth.Height(), size.y);
        int worst = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const Color32 a = smooth.At(x, y), b = expected.At(x, y);
                // The 8-bit channels are widened to int before the subtraction, so a difference
                // can be negative and std::abs gives its true size.
                for (const int step : {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a})
                    worst = std::max(worst, std::abs(step));
            }
        }
        EXPECT_LE(worst, 2) << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace Testing
