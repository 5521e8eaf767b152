/*
 * Exercises the interface helpers: timed waits, fades and shakes, the connectivity probe, picture
 * fitting, sounds and the debug console. The timed helpers are coroutines started on the root, and
 * Step carries them on at 1/60 s a frame, so durations turn into exact frame counts. The checks
 * halfway and after the end rely on that fixed rate.
 */
#include "frame/audio_utils.h"
#include "frame/debug/debug_ui.h"
#include "frame/logger.h"
#include "frame/ui/controls.h"
#include "frame/ui/routines.h"
#include "frame/ui/screen.h"
#include "support/interface_test.h"
#include "support/test_server.h"

using namespace PLIX;
using ::testing::ElementsAre;

namespace {

using InterfaceUtils = Testing::InterfaceTest;

TEST_F(InterfaceUtils, WaitsCountWholeFrames) {
    Step();
    // A wait of zero or less finishes inside Start, before any frame. 0.04 s is 2.4 frames, which
    // rounds up to 3. The loop below gives up after 9 frames, so a wait that never ends fails
    // instead of hanging.
    for (const auto& [seconds, expected] : {std::pair(0.0f, 0), {-1, 0}, {0.04f, 3}}) {
        bool done = false;
        root->Start(Utils::WaitAndActionCo(seconds, [&] { done = true; }));
        int frames = 0;
        for (; !done && frames < 9; ++frames) Step();
        EXPECT_EQ(frames, expected) << seconds;
    }
    const auto waiting = root->Start(Utils::WaitAndActionCo(EndOfFrame{}, {}));
    EXPECT_TRUE(waiting.IsRunning());
    Step();
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(InterfaceUtils, FadesAndShakesEndExactly) {
    const auto image = Add({}), doomed = Add({});
    const auto group = image->Owner().AddComponent<CanvasGroup>();
    image->color = {0.2f, 0.4f, 0.6f};
    image->GetTransform().SetEulerAngles({0, 0, 30});
    Step();
    root->Start(Utils::LerpImageAlhpa(image, 1, 0.5f, 0.5f));
    root->Start(Utils::LerpImageAlhpa(doomed, 1, 0, 0.5f));
    root->Start(CanvasGroupExtensions::AnimateAlpha(group, 0.2f, 0.8f, Curve::Linear(), 0.5f));
    root->Start(Utils::ShakeTransformCo(image->GetTransform(), 0.5f, 6, 10));
    // The first value is set as soon as the fade starts, before a frame has passed.
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);

    // The fade of this image runs on the root and outlives its target, so it has to cope with the
    // image being gone.
    DestroyNow(doomed->Owner());
    Step(15);
    EXPECT_NEAR(image->color.a, 0.75f, 0.001f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.001f);
    // 15 frames are 0.25 s, half of each duration: the fades are midway, and the shake stands 10
    // degrees off the starting 30. It must come back to 30, or repeated shakes would add up.
    EXPECT_NEAR(image->GetTransform().EulerAngles().z, 40, 0.1f);
    Step(20);
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(group->alpha, 0.8f);
    EXPECT_NEAR(image->GetTransform().EulerAngles().z, 30, 0.001f);
}

TEST_F(InterfaceUtils, TheProbeTellsWhetherItWasReached) {
    Testing::TestServer server;
    server.Serve("/probe", "");
    const std::pair<std::string, bool> cases[] = {
        {server.Url("/probe"), true}, {server.Url("/missing"), false}, {"", false}};
    for (const auto& [url, expected] : cases) {
        Device().connectivityProbeUrl = url;
        // Left empty until the callback runs, so that "no answer yet" is not taken for "not
        // reached".
        std::optional<bool> reached;
        root->Start(Utils::NetCheckerCo([&](bool answer) { reached = answer; }));
        ASSERT_TRUE(StepUntil([&] { return reached.has_value(); }));
        EXPECT_EQ(reached, expected) << url;
    }
}

TEST_F(InterfaceUtils, FitsAPictureIntoItsParent) {
    const auto rect = RectTransform::Create("Picture", Box({0, 0, 300, 600}));
    const auto image = rect->Owner().AddComponent<RawImage>();
    image->texture = std::make_shared<Texture>(200, 100);
    EXPECT_EQ(RawImageExtensions::SizeToParent(*image), Vector2(300, 150));
    // Turned by 90 degrees, the picture's width runs along the parent's height of 600, and at a
    // ratio of 2 its height fills the 300.
    rect->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(RawImageExtensions::SizeToParent(*image), Vector2(600, 300));

    rect->Stretch().SetRotation({});
    // Half of the parent's 300 leaves a width of 150 and so a height of 75. The picture is centred
    // across, (300 - 150) / 2 = 75, and sits at the top, 600 - 75 = 525.
    RawImageExtensions::SizeToParent(*image, 0.5f, true);
    EXPECT_EQ(Utils::GetScreenRect(*rect), (Rect{75, 525, 150, 75}));
    EXPECT_EQ(BoundsUtils::RectTransformToScreenSpace(*rect), (Rect{75, 525, 150, 75}));

    RawImageExtensions::UpdateOutlinePixelSizeInShader(*image);
    // The first call gives the image a material of its own and the second must reuse it. Writing
    // _Size into the shared standard material would change it for other graphics.
    const auto own = image->material;
    RawImageExtensions::UpdateOutlinePixelSizeInShader(*image);
    EXPECT_EQ(image->material, own);
    EXPECT_EQ(own->GetVector("_Size"), Vector4(150, 75, 0, 0));
    EXPECT_FALSE(Graphic::StandardMaterial()->HasProperty("_Size"));
}

TEST_F(InterfaceUtils, PlaysSoundsOrSaysWhatIsMissing) {
    PLIXLogger::SetLoggingLevel(LogLevel::Debug);
    const auto source = Spawn<AudioSource>();
    const auto clip = std::make_shared<AudioClip>(AudioClip{.samples = std::vector<float>(44100)});
    AudioUtils::PlayASound({}, nullptr, false);
    AudioUtils::PlayASound(source, std::vector<std::shared_ptr<AudioClip>>(), false);
    EXPECT_THAT(Logged(LogLevel::Debug), ElementsAre("No Audio Source Given", "No Audio Clip Given"));

    AudioUtils::PlayASound(source, clip, true);
    EXPECT_TRUE(source->pitch != 1 && source->pitch >= 0.75f && source->pitch <= 1.15f);
    AudioUtils::PlaySound(source, clip, false);
    AudioUtils::PlayASoundDelayed(root->Owner(), source, clip, 0.1f);
    // 0.1 s is six frames. After five, the two immediate plays have left one clip under way; by
    // ten, the delayed one has joined it.
    Step(5);
    EXPECT_EQ(source->ClipsUnderWay().size(), 1u);
    Step(5);
    EXPECT_EQ(source->ClipsUnderWay().size(), 2u);
}

TEST_F(InterfaceUtils, TheConsoleReusesItsOldestLine) {
    const auto view = Add<ScrollView>({0, 0, 200, 30});
    view->content = Box({0, 0, 200, 0}, view->GetTransform());
    view->content->Owner().AddComponent<ListLayout>()->fitsContent = true;
    // The object stays inactive while the console's fields are filled in, and is switched on once
    // they are complete.
    view->Owner().SetActive(false);
    const auto console = view->Owner().AddComponent<DebugUI>();
    console->scrollRect = view;
    console->textCapacity = 3;
    console->permanentPanel = Box({})->Owner();
    console->lineTemplate = console->permaPanelLabel = Template(
        []() -> Ref<SceneObject> { return RectTransform::Create("Line")->Owner().AddComponent<Label>()->Owner(); });
    view->Owner().SetActive(true);

    for (const char* text : {"1", "2", "3", "4"}) console->Log(text, LogLevel::Warn);
    const auto lines = view->content->Owner().GetComponentsInChildren<Label>();
    // With room for three lines, the fourth message takes over the line that held "1" and moves it
    // to the end, leaving 2, 3, 4. The view follows, so the last line rests on the lower edge.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front()->text + lines.back()->text, "24");
    EXPECT_EQ(Utils::GetScreenRect(lines.back()->GetRectTransform()).y, 0);

    for (const int index : {-1, -1, 0}) console->SetPermaPanelItem(std::to_string(index), index);
    ASSERT_EQ(console->permaPanelItems.size(), 2u);
    EXPECT_EQ(console->permaPanelItems[0]->text, "0");
}

}  // namespace
