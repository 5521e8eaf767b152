/*
 * Drives the rendering manager and its pipelines through whole frames and judges them by the
 * pixels, the live object counts or the log. The stage supplies flat cards in plain colours, so
 * each expected colour can be worked out by hand. Much of the state is static on the manager, such
 * as the dirty flag, the low-tier switch and the ghost alpha, and the order of calls within a test
 * matters for that reason. The last two tests run on every pipeline and expect the same picture
 * from each.
 */
#include "rendering/passes/blend_passes.h"
#include "rendering/passes/opaque_passes.h"
#include "rendering/passes/transparent_passes.h"
#include "rendering/pipeline/debug_data.h"
#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

using testing::ElementsAre;

// False both when the pipeline has no pass for the feature and when the pass is of another class.
// With the default for Expected it merely asks whether there is a pass at all.
template <class Feature, class Expected = Feature>
bool Answers() {
    return bool(std::dynamic_pointer_cast<Expected>(Manager::Pipeline()->GetRenderingInstruction<Feature>()));
}

TEST_F(Stage, CamerasDrawByPriorityAndOneThatThrowsStopsNoOther) {
    std::vector<int> order;
    std::vector<Ref<ScriptedCamera>> cameras;
    for (const int priority : {5, -1, 3, 4}) {
        const auto camera = cameras.emplace_back(AddCamera<ScriptedCamera>());
        // Priority and frame are put in place while the camera is off, so it is switched on with
        // both settled.
        camera->SetEnabled(false);
        camera->priority = priority;
        // The priority is captured by value because the loop variable is gone by the time the
        // frame runs.
        camera->frame = [&, priority] { order.push_back(priority); };
        camera->SetEnabled(true);
    }
    // This is the camera with priority 4, the last one added and therefore the one that `eye`
    // belongs to.
    cameras[3]->Suspended = true;
    Step();
    // The exchange also empties the list, so the next step starts recording afresh.
    EXPECT_THAT(std::exchange(order, {}), ElementsAre(-1, 3, 5));
    EXPECT_FALSE(eye->IsEnabled());

    // The camera with priority -1 goes first. It removes the one with priority 3 in the middle of
    // the round and then fails, which leaves 5 as the only one to record itself.
    cameras[1]->frame = [&] {
        DestroyNow(cameras[2]->Owner());
        throw std::runtime_error("broken");
    };
    Step();
    EXPECT_THAT(order, ElementsAre(5));
    EXPECT_THAT(TakeEngineErrors(), testing::SizeIs(1));
}

TEST_F(Stage, TheFirstClassOfTheCatalogueAnswersAFeature) {
    EXPECT_EQ(Manager::Pipeline(), nullptr);
    Manager::Instance();
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the template arguments.
    EXPECT_TRUE((Answers<IRenderingInstructionTransparent, RenderingInstructionTransparentStep>()));
    EXPECT_TRUE((Answers<IRenderingInstructionOpaqueLite, RenderingInstructionOpaqueLiteDPEop>()));
    EXPECT_FALSE((Answers<IRenderingInstructionBlendAlpha, RenderingInstructionBlendAlphaEop>()));
    EXPECT_TRUE(Answers<IRenderingInstructionShadow>());

    Manager::Instance().InitSimplePipeline();
    EXPECT_TRUE((Answers<IRenderingInstructionBlendAlpha, RenderingInstructionBlendAlphaS>()));
    EXPECT_TRUE(Answers<IRenderingInstructionCopyViewport>());
    EXPECT_FALSE(Answers<IRenderingInstructionTransparent>() || Answers<IRenderingInstructionSSAODP>() ||
                 Answers<IRenderingInstructionShadow>());
}

TEST_F(Stage, LandscapeTargetsDoNotStretchAPortraitPicture) {
    // The screen becomes 240 wide and 320 high, while the main target is still expected to be 320
    // wide.
    std::swap(Screen().width, Screen().height);
    Manager::EnforceLandscapeRenderTargets = true;
    AddCamera<GenericRenderingCamera>();
    Card(Red, {}, {}, 2);
    const Image picture = Frame();
    EXPECT_EQ(Targets().Main->Width(), 320);
    EXPECT_EQ(Targets().DownsampledDepth->Height(), 160);
    // The card reaches from -1 to 1 both ways. Stretching by 320 / 240 would move an edge to about
    // 1.33 or 0.75, and one of these three points would then show the wrong colour.
    EXPECT_THAT(At(picture, {0.9f, 0.9f, 0}), IsColor(Red));
    EXPECT_THAT(At(picture, {1.1f, 0, 0}), IsColor(Color::White));
    EXPECT_THAT(At(picture, {0, 1.1f, 0}), IsColor(Color::White));
}

TEST_F(Stage, AStillSceneIsShownFromTheCacheUntilItIsDirtyAgain) {
    AddCamera<GenericRenderingCamera>();
    const auto card = Card(Red, {})->SharedMaterial();
    Manager::SetRenderDirty(false);
    // The flag drops only after this many steps. Were it still set, the new colour below would
    // show at once and the cache would go unnoticed.
    Step(Manager::DIRTY_FALLOFF_FRAMES);
    EXPECT_FALSE(Manager::IsDirtyRendering());

    // Changing a material does not mark the rendering dirty, so the old red stays on screen until
    // someone does.
    card->SetMainColor(Green);
    EXPECT_THAT(At(Frame(), {}), IsColor(Red));
    Manager::SetRenderDirty(true);
    EXPECT_THAT(At(Frame(), {}), IsColor(Green));
}

TEST_F(Stage, ACameraFollowsTheManagerIntoOffScreenRendering) {
    Manager::ForceLowTier = true;
    AddCamera<GenericRenderingCamera>()->overlayColor = Color::Clear;
    Card(Red, {});
    Step();

    Manager::InitHeadless(64, 32);
    // The picture now goes to the off-screen target, and the screen itself stays black.
    EXPECT_THAT(At(Frame(), {}), IsColor(Color::Black));
    const auto path = dataFolder.Path() / "shot.png";
    Manager::SaveScreenshot(path);
    const Image saved = Image::Decode(Files::Read(path).value()).value();
    // Stops here on a wrong size, since the pixels read below would otherwise lie elsewhere or
    // outside the image.
    ASSERT_EQ(saved.Width(), 64);
    EXPECT_TRUE(Targets().Main->HasMemory());
    EXPECT_THAT(saved.At(32, 16), IsColor(Red));
    // About six units fill 32 pixels, so the card's half side of 2 takes nearly 11 of them and
    // ends near x 43.
    EXPECT_THAT(saved.At(46, 16), IsColor(Color::Black));
}

TEST_F(Stage, TheManagerLeavesNoTargetsBehindAndComesBackWithTheNextCamera) {
    Card(Red, {});
    std::vector<int> counts;
    for (int round = 0; round < 3; ++round) {
        const auto camera = AddCamera<GenericRenderingCamera>();
        EXPECT_THAT(At(Frame(), {}), IsColor(Red));
        Destroy(camera->Owner());
        Manager::DestroyInstance();
        // The step comes before the count so that the destroyed camera is out of the way.
        Step();
        counts.push_back(LiveCount(LiveKind::RenderTarget) + LiveCount(LiveKind::Material) +
                         LiveCount(LiveKind::Object));
    }
    // Compared with the first round and not with zero, because the card and the stage's own
    // objects live on.
    EXPECT_THAT(counts, testing::Each(counts[0]));
}

TEST_F(Stage, FadingGhostsCountsAsATransitionThatHidesTheSelection) {
    const auto camera = AddCamera<GenericRenderingCamera>();
    Card(Red, {})->Owner().layer = Manager::OPAQUE_SELECTION_LAYER;
    EXPECT_THAT(At(Frame(), {}), IsColor(Red));
    camera->Start(Manager::FadeAlpha(0, 1, 0.1f));
    // Three steps bring the fade to half, so six complete it and the eight taken in total are
    // enough.
    Step(3);
    EXPECT_NEAR(Manager::GhostAlpha(), 0.5f, 0.01f);
    Step(5);
    EXPECT_EQ(Manager::GhostAlpha(), 1);
    // The selected card stays hidden even though the alpha has reached its end value.
    EXPECT_THAT(At(Frame(), {}), IsColor(Color::White));
}

TEST_F(Stage, ACameraKeepsItsHoldsAndRefusesFeaturesThatAreNotAllowed) {
    const auto camera = AddCamera<ScriptedCamera>();
    // Two holds are taken and one is released. The one that is left keeps the camera dirty however
    // many steps pass.
    for (const bool perpetual : {true, true, false}) camera->SetDirty(perpetual);
    Step(10);
    EXPECT_TRUE(camera->IsDirty());
    // With the last hold gone the countdown begins: still dirty one step short of the maximum, and
    // no longer at the maximum.
    camera->SetDirty(false);
    Step(RenderingCamera::MAX_DIRTY_FRAMES - 1);
    EXPECT_TRUE(camera->IsDirty());
    Step();
    EXPECT_FALSE(camera->IsDirty());

    EXPECT_TRUE(camera->ToggleFeature(Features::Outline, true));
    camera->AllowedFeatureSet = Features::Arrows;
    // The refusal returns false and leaves the feature off, although it was on a moment ago.
    EXPECT_FALSE(camera->ToggleFeature(Features::Outline, true));
    EXPECT_FALSE(camera->HasFeature(Features::Outline));
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre(testing::HasSubstr("unsupported feature Outline")));
}

TEST_F(Stage, DebugModesFollowTheDevice) {
    DebugData& modes = DebugData::Instance();
    EXPECT_EQ(modes.GetMode().name, "dp 4 1");
    // The memory is lowered before Init, so that the modes are set up for the smaller device.
    Device().memoryMegabytes = 1024;
    modes.Init();
    modes.Next();
    EXPECT_EQ(modes.GetMode().name, "old 0.5");
}

TEST_F(Stage, TheSmallPassesDrawTheirOwnLayersInTheirOwnPlaces) {
    const auto camera = AddCamera<ScriptedCamera>();
    const auto put = [](const Color& color, Vector3 position, int layer) {
        Card(color, position, {}, 1)->Owner().layer = layer;
    };
    put(Blue, {0, 0, 0}, Manager::ONBOARDING_LAYER);
    put(Red, {0, 0, 5}, Manager::TOP_LINE_LAYER);
    put(Green, {-2, 0, 0}, Manager::ARROW_LAYER);
    put(Blue, {2, 0, 0}, Manager::ONBOARDING_UI_LAYER);
    const auto panel = std::make_shared<RenderTarget>(320, 240, 24);
    Manager::Instance().useRenderingSamples = true;
    camera->frame = [&] {
        camera->Run<IRenderingInstructionOpaqueLiteEList>();
        camera->Run<IRenderingInstructionArrows>();
        camera->Run<IRenderingInstructionBlendAlphaEop>([](auto& pass) { pass.SetTransparency(false); });
        camera->Run<IRenderingInstructionOnTop>();
        camera->Run<IRenderingInstructionUI>([&](auto& pass) { pass.SetBlendTexture(panel); });
    };
    const Image picture = Frame();
    // The red card is 25 units from the eye instead of 20, so its half side of 0.5 looks like 0.4
    // here. At 0.47 the blue one still shows beside it.
    EXPECT_THAT(At(picture, {0.47f, 0, 0}), IsColor(Blue));
    // Red is drawn over the blue card although it stands five units behind it.
    EXPECT_THAT(At(picture, {}), IsColor(Red));
    EXPECT_THAT(At(picture, {-2, 0, 0}), IsColor(Green));
    // The card of the interface layer goes into the panel and leaves the screen white.
    EXPECT_THAT(At(picture, {2, 0, 0}), IsColor(Color::White));

    eye->rect = {0.5f, 0, 1, 1};
    camera->frame = [&] {
        camera->ClearViewport(nullptr, Green);
        camera->Run<IRenderingInstructionCopyViewport>([&](auto& pass) { pass.SetSourceTexture(panel); });
    };
    const Image copied = Frame();
    // The card at x 2 is about 80 pixels right of the centre, at 240 of 320 or 0.75 of the panel.
    // It turns up at 0.75 of the screen too, so the viewport shows its own part of the panel and
    // does not squeeze all of it in.
    EXPECT_THAT(PixelAt(copied, 0.75f, 0.5f), IsColor(Blue));
    EXPECT_THAT(PixelAt(copied, 0.25f, 0.5f), IsColor(Color::Black));
}

using MainView = EveryPipeline;
ON_EVERY_PIPELINE(MainView);

TEST_P(MainView, DrawsTheSameScene) {
    const auto camera = AddCamera<GenericRenderingCamera>();
    camera->backgroundTexture = std::make_shared<Texture>(Image(2, 2, {0, 0, 255, 255}));
    Card(Red.WithAlpha(0.5f), {-1, 0, 0});
    Card(Green, {1, 0, 1});
    // It stands behind the solid green card, so it must add nothing to the blend of red and green
    // at x 0.5.
    Card(Color::White.WithAlpha(0.5f), {1, 0, 2}, {}, 2);
    Step();
    const Image picture = Frame();
    EXPECT_THAT(At(picture, {-2, 0, 0}), IsColor({0.5f, 0, 0.5f, 1}));
    EXPECT_THAT(At(picture, {0.5f, 0, 0}), IsColor({0.5f, 0.5f, 0, 1}));
    EXPECT_THAT(At(picture, {2, 0, 0}), IsColor(Green));
    // The cards end at a height of 2 and the view at about 3, so this point sees the background
    // alone.
    EXPECT_THAT(At(picture, {0, 2.7f, 0}), IsColor(Blue));
}

TEST_P(MainView, ClearsAsItsEngineCameraSaysWhenAskedTo) {
    AddCamera<GenericRenderingCamera>()->useCameraData = true;
    eye->backgroundColor = Blue;
    Card(Green, {});
    Step();
    EXPECT_THAT(At(Frame(), {0, 2.7f, 0}), IsColor(Blue));

    const auto overlay = AddCamera<GenericRenderingCamera>();
    overlay->useCameraData = true;
    // `eye` is now the second camera's. Clearing only depth, it must keep the blue and green that
    // the first camera drew.
    eye->clearFlags = ClearFlags::Depth;
    Step();
    const Image picture = Frame();
    EXPECT_THAT(At(picture, {}), IsColor(Green));
    EXPECT_THAT(At(picture, {0, 2.7f, 0}), IsColor(Blue));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
