/*
 * Takes snapshots along the different routes that lead to one: directly through the manager,
 * through a controller with a configuration, and through the screenshot behaviours. The results
 * are read back as images and judged by their alpha, which tells the model from the clear
 * background. Several tests also look at what a snapshot must leave alone, such as the camera's
 * position, its overlay colour and the screen. The last one runs the texture exporter, which
 * spreads its work over frames.
 */
#include "frame/errors.h"
#include "rendering/cameras/camera_utils.h"
#include "rendering/snapshots/screenshot_behaviours.h"
#include "rendering/snapshots/snapshot_controller.h"
#include "rendering/snapshots/texture_exporter.h"
#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

/// The smallest rectangle, in 0..1, around the pixels that are not clear.
Rect Covered(const Image& image) {
    // Starts empty and grows with each pixel. One with an alpha of 127 or less becomes a rectangle
    // of width 0, which must not enlarge the union.
    PixelRect covered;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) covered = covered.Union({x, y, image.At(x, y).a > 127, 1});
    }
    const Vector2 size(image.Width(), image.Height());
    return {float(covered.x) / size.x, float(covered.y) / size.y, float(covered.width) / size.x,
            float(covered.height) / size.y};
}

Image Shoot(Ref<RenderingCamera> camera, Rect rect = {0, 0, 1, 1}, Ref<Renderer> background = {}) {
    const auto target = CameraBasedScreenshotBehaviour().CreateRenderTexture();
    Manager::RenderSnapshot(
        {camera, target, rect, Manager::OPAQUE_LAYER.Bit(), Manager::TRANSPARENT_LAYER.Bit(), true, background});
    return Graphics::ReadPixels(target);
}

using Snapshots = EveryPipeline;
ON_EVERY_PIPELINE(Snapshots);

TEST_P(Snapshots, HaveAClearBackgroundAndNoDarkFringe) {
    constexpr Color yellow{1, 1, 0, 1};
    const auto camera = AddCamera<SnapshotRenderingCamera>();
    // Magenta with no alpha: invisible in itself, but it would tint the soft edge if it were mixed
    // into the colour there.
    camera->overlayColor = {1, 0, 1, 0};
    // The turn of 20 degrees slants the edges, so that many pixels are only partly covered.
    Card(yellow, {}, {0, 0, 20}, 3);
    const Image picture = Shoot(camera);

    int softPixels = 0;
    for (const Color32 pixel : picture.Pixels()) {
        // Fainter pixels are passed over, since too little of the colour is left in them to
        // compare.
        if (pixel.a < 32) continue;
        // The colour has to stay full yellow while the alpha falls: a half-covered pixel is (255,
        // 255, 0, 128), not a darkened (128, 128, 0, 128).
        ASSERT_THAT(pixel, IsColor(yellow.WithAlpha(float(pixel.a) / 255), 8));
        softPixels += pixel.a < 224;
    }
    EXPECT_GT(softPixels, 200);
    EXPECT_EQ(picture.At(3, 3).a, 0);
}

TEST_P(Snapshots, KeepClearPlasticHalfVisibleAndCutTheirRectangleOutOfTheBackground) {
    const auto camera = AddCamera<SnapshotRenderingCamera>();
    Brick(Color::FromHex(0xff2e48, 0.5f), {2, 0, 0});
    Image halves(2, 1, Color32::From(Green));
    halves.At(1, 0) = Color32::From(Blue);
    // Far above the view, so it can enter the snapshot only as its background and not as part of
    // the scene.
    const auto backdrop = Card(Color::White, {0, 99, 0});
    const auto picture = std::make_shared<Texture>(halves);
    backdrop->SharedMaterial()->SetMainTexture(picture);

    // A background faded out entirely leaves exactly the picture that none would, and its own picture off the GPU.
    camera->overlayColor = Color::White.WithAlpha(0);
    const Image faded = Shoot(camera, {0.5f, 0, 0.5f, 1}, backdrop);
    const Color32 plastic = PixelAt(faded, 0.5f, 0.5f);
    EXPECT_THAT(plastic.a, testing::AllOf(testing::Gt(110), testing::Lt(200)));
    // Half-clear plastic over nothing keeps its bright red and is not darkened by its own alpha.
    EXPECT_GT(plastic.r, 200);
    EXPECT_FALSE(picture->IsOnGpu());
    EXPECT_TRUE(std::ranges::equal(faded.Pixels(), Shoot(camera, {0.5f, 0, 0.5f, 1}).Pixels()));

    camera->overlayColor = Color::White;
    // 0.9 of a picture that shows the left fifth is 0.18 of the whole background, in its green
    // half. Squeezing the whole background in would give blue.
    EXPECT_THAT(PixelAt(Shoot(camera, {0, 0, 0.2f, 1}, backdrop), 0.9f, 0.5f), IsColor(Green));
}

TEST_F(Stage, TheTesterShowsAModelSnapshotOnAClearBackground) {
    const auto tester = AddCamera<SnapshotTester>({30, 20, 0});
    const auto display = Spawn<RawImage>();
    tester->rawImage = display;
    Brick(Red, {});
    tester->TestSnapshot();

    const Image picture = Graphics::ReadPixels(display->texture);
    EXPECT_EQ(picture.At(5, 5).a, 0);
    EXPECT_GT(picture.At(256, 256).r, 120);
    // The snapshot ends up in the display's texture, and the tester's camera leaves the screen
    // black.
    EXPECT_THAT(At(Frame(), {}), IsColor(Color::Black));
}

TEST_F(Stage, AConfigurationFramesTheVisibleBricksAndLeavesTheCameraAsItWas) {
    const auto camera = AddCamera<GenericRenderingCamera>();
    // Kept because adding the controller's camera replaces `eye`.
    const Ref<Camera> own = eye;
    Brick(Red, {30, 0, 0}, {4.8f, 0.96f, 0.8f});
    // Hidden bricks must not count for the fit. With this one the bounds would be about 33 units
    // wide, and the red brick would fill a seventh of the picture and not most of it.
    Brick(Blue, {0, 0, 0})->SetVisibility(SceneBrickVisibility::Hidden, true);

    const auto controller = AddCamera<SnapshotController>();
    eye->SetEnabled(false);
    SnapshotConfig& config = *(controller->Config = std::make_shared<SnapshotConfig>());
    config.TargetTextureSize = {100, 100};
    config.BackgroundData = {.overlayColor = Color::Clear};
    config.OverrideOrtographic = true;
    config.FitMode = SnapshotFitMode::BestFitToExistingRT;
    config.FitTarget = model;
    config.PaddingRatio = 0.2f;
    int positioned = 0;
    config.OnPositioned = [&](Camera&) { ++positioned; };
    controller->TakeScreenshot();
    controller->TakeScreenshot();

    const Rect covered = Covered(controller->GetLastTextureResult(TextureFormat::Rgba32, false)->GetImage());
    // A padding of 0.2 is shared by both sides: 0.1 is free on the left and 0.8 is left for the
    // brick.
    EXPECT_NEAR(covered.x, 0.1f, 0.015f);
    EXPECT_NEAR(covered.width, 0.8f, 0.025f);
    // Two screenshots, but the camera is positioned for the first one only.
    EXPECT_EQ(positioned, 1);
    // The configuration asked for an orthographic view and a clear overlay, and both must be
    // undone on the camera afterwards.
    EXPECT_FALSE(own->orthographic);
    EXPECT_EQ(own->GetTransform().Position(), Vector3(0, 0, -20));
    EXPECT_EQ(camera->overlayColor, Color::White);

    config.OpaqueLayers = 0;
    config.TargetRect = {0.25f, 0.25f, 0.5f, 0.5f};
    controller->TakeScreenshot();
    // With no opaque layers nothing is drawn, and half of 100 in each direction gives an empty
    // picture of 50 by 50.
    EXPECT_EQ(controller->GetLastTextureResult(TextureFormat::Rgba32, false)->GetImage(), Image(50, 50));
    EXPECT_THROW(controller->TakeScreenshot("../outside.png"), ArgumentError);
}

TEST_F(Stage, AConfigurationTakesOnlyCamerasOfExactlyItsTypes) {
    struct BaseOnly : SnapshotConfig {
        std::optional<std::vector<std::type_index>> SupportedCameraTypes() const override {
            // Type indices compare exact types, so the generic camera does not match although it
            // derives from this one, and the target stays blank.
            return {{typeid(RenderingCamera)}};
        }
    } config;
    AddCamera<GenericRenderingCamera>();
    config.TargetTexture = std::make_shared<RenderTarget>(8, 8);
    config.RenderSnapshot();
    EXPECT_TRUE(config.TargetTexture->IsBlank());
}

TEST_F(Stage, ABrickScreenshotFitsTheTurnedModelIntoAnyShape) {
    Brick(Red, {}, {3.2f, 0.96f, 1.6f})->SetLayers(Manager::SNAPSHOT_LAYER, Manager::SNAPSHOT_TRANSPARENT_LAYER);
    const auto widget = SceneObject::Create("Widget");
    // Set by hand in place of AddCamera, because the behaviour expects its camera inside the
    // widget.
    eye = SceneObject::Create("Camera", widget->GetTransform())->AddComponent<Camera>();
    BrickBasedScreenshotBehaviour behaviour("Test");
    behaviour.SetupLight(Spawn<Light>());
    for (const float aspect : {1.0f, 4.0f}) {
        const auto camera =
            behaviour.SetupCamera(eye->GetTransform(), *eye, model->GetTransform(), widget->GetTransform(), aspect);
        const auto target = std::make_shared<RenderTarget>(int(100 * aspect), 100);
        Manager::RenderSnapshot({camera, target, behaviour.SetupRect(*eye, aspect), behaviour.SetupOpaqueMask(),
                                 behaviour.SetupTransparentMask()});
        // Undoes the setup after each shot, so that the wide shape does not start from the camera
        // of the square one.
        behaviour.ResetCamera(*eye);

        const Rect covered = Covered(Graphics::ReadPixels(target));
        // The longer side has to fill most of the target without touching its border, in 100 by
        // 100 as well as in 400 by 100.
        EXPECT_GT(std::max(covered.width, covered.height), 0.8f) << aspect;
        EXPECT_LT(std::max(covered.width, covered.height), 1) << aspect;
    }
}

TEST_F(Stage, ZoomingInPerspectiveBringsAllOfTheModelIntoView) {
    AddCamera<ScriptedCamera>();
    // Both bricks start far outside the view, which reaches only a few units to each side of the
    // origin.
    Brick(Red, {20, 5, 0});
    Brick(Blue.WithAlpha(0.5f), {24, 9, 0});
    CameraUtils::ZoomFit(*eye, *model, 0);
    const Rect seen = CameraTricks::BoundsToViewPortBounds(CameraUtils::GetBounds(*model), *eye);
    // The corner survives the cut with the unit square only if it is not below 0 in either
    // direction.
    EXPECT_EQ(seen.Intersection({0, 0, 1, 1}).Min(), seen.Min());
    EXPECT_LT(seen.Max().y, 1);
    // Keeps the fit from passing by simply moving very far away.
    EXPECT_GT(seen.height, 0.6f);
    EXPECT_EQ(SnapshotUtils::GetTransparentColor(*model), Blue.WithAlpha(0));
}

TEST_F(Stage, TheExporterWritesEachTextureOnceAtOneRendererAFrame) {
    const Image print(3, 2, {10, 20, 30, 128});
    const auto first = Brick(Red, {})->Renderers[0], second = Brick(Red, {})->Renderers[0];
    first->SharedMaterial()->name = "Brick_21";
    second->SetSharedMaterial(first->SharedMaterial());
    // The second renderer gets a material of its own here, so the first one has no bump map to
    // export.
    second->OwnMaterial()->SetTexture("_BumpMap", Texture::White());
    for (const auto& renderer : {first, second})
        renderer->SharedMaterial()->SetTexture("_PaintMap", std::make_shared<Texture>(print));
    // A render target is no picture to export, and no file is expected for it.
    first->SharedMaterial()->SetMainTexture(std::make_shared<RenderTarget>(2, 2));

    const auto folder = dataFolder.Path() / TextureExporter::FolderName;
    first->Start(TextureExporter::ExportTextures(model, folder));
    // Present without a step: starting the export already deals with the first renderer.
    EXPECT_EQ(Image::Decode(Files::Read(folder / "Brick_21_PaintMap.png").value()), print);
    // Deleted so that a second export of the same texture would give itself away by bringing the
    // file back.
    std::filesystem::remove(folder / "Brick_21_PaintMap.png");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    Step(3);
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(folder)) files.push_back(file.path().filename());
    EXPECT_THAT(files, testing::ElementsAre("Brick_21_BumpMap.png"));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
