/*
 * Lays out interface elements, renders a frame and checks single pixels or the extent of what was
 * drawn. Other tests count submeshes, vertices and rebuilds, to keep the canvas from drawing or
 * building more than it must. The last ones follow glyph pages and pictures on and off the GPU and
 * put a canvas into the 3D world. Changes take effect on the next step, which taking a picture
 * includes. Pixel rows count upwards from the bottom.
 */
#include "engine/graphics/graphics.h"
#include "engine/ui/drawing/glyph_atlas.h"
#include "support/interface_test.h"
#include "support/pictures.h"

using namespace Kiro;
using namespace Testing;

namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

class CanvasTest : public InterfaceTest {
protected:
    Image Picture(const std::string& name = {}) {
        // One step brings layout, meshes and textures up to date; without it the capture would
        // show the state before the latest change.
        Step();
        Image picture = Graphics::CaptureScreen();
        if (!name.empty()) KeepPicture(name, picture);
        return picture;
    }

    static PixelRect InkOf(const Image& picture) {
        PixelRect ink;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                // Looks at the red channel alone: white and red count as ink, while green, blue
                // and dim edge pixels do not. A picture without ink gives an empty rectangle.
                if (picture.At(x, y).r > 128) ink = ink.Union({x, y, 1, 1});
            }
        }
        return ink;
    }
};

TEST_F(CanvasTest, DrawsShapesGradientsAndFills) {
    Add({0, 0, 100, 100})->shape.cornerRadius = 30;
    Add({100, 0, 100, 100})->shape = {Shape::Round, 10};
    Add({200, 0, 100, 100})->gradient = {Red, Blue};
    // The third number softens the edge. The blur is centred on the outline, so the pixel at x =
    // 320 is half covered.
    Add({320, 20, 60, 60})->shape = {10, 0, 16};
    Add({0, 100, 100, 100})->fillAmount = 0.3f;
    const auto arc = Add({100, 100, 100, 100});
    arc->shape = {Shape::Round, 10};
    arc->fillMethod = FillMethod::Radial;
    arc->fillAmount = 0.75f;

    const Image picture = Picture("shapes");
    const struct {
        int x, y;
        Color expected;
    } probes[] = {
        {3, 3, Color::Black},     {12, 12, Color::White},     {50, 0, Color::White},   {150, 50, Color::Black},
        {150, 5, Color::White},   {181, 81, Color::White},    {250, 99, Red},          {250, 0, Blue},
        {250, 50, {.5f, 0, .5f}}, {320, 50, {.5f, .5f, .5f}}, {29, 150, Color::White}, {31, 150, Color::Black},
        {181, 181, Color::White}, {118, 118, Color::White},   {118, 181, Color::Black}};
    // The corner of radius 30 leaves (3, 3) black but covers (12, 12). The ring is 10 wide, so a
    // point 44 from its centre is white and the centre black. A fill of 0.3 ends between x = 29
    // and 31, and the radial fill of 0.75 leaves out the upper left quarter.
    for (const auto& [x, y, expected] : probes) EXPECT_THAT(picture.At(x, y), IsColor(expected, 8)) << x << ", " << y;
}

TEST_F(CanvasTest, SlicedSpritesKeepTheirBorder) {
    Image pixels(12, 12, Color32::From(Red));
    pixels.Paste(Image(4, 4, Color32::From(Green)), 4, 4);
    const auto image = Add({0, 0, 200, 100});
    image->sprite = Sprite::Of(std::make_shared<Texture>(pixels));
    // Point sampling keeps the red and green texels from blending at the slice edges.
    image->sprite->texture->filterMode = FilterMode::Point;
    // Without a border the whole sprite is stretched: x = 5 of 200 falls on texel 0 of 12, which
    // is red.
    EXPECT_THAT(Picture().At(5, 50), IsColor(Red));

    image->sprite->border = Vector4(4);
    const Image picture = Picture();
    // With a border of 4 the red edge stays 4 pixels wide and only the green middle stretches, up
    // to x = 196 and y = 96.
    EXPECT_THAT(picture.At(3, 50), IsColor(Red));
    EXPECT_THAT(picture.At(5, 50), IsColor(Green));
    EXPECT_THAT(picture.At(194, 94), IsColor(Green));
}

TEST_F(CanvasTest, MasksCutAndGroupsFade) {
    const auto window = Box({100, 100, 50, 50});
    window->Owner().AddComponent<RectMask>();
    Add({-100, -100, 400, 300}, window);
    // The child is far larger than the window, so the ink can match the window only if all four
    // sides are cut.
    EXPECT_EQ(InkOf(Picture()), (PixelRect{100, 100, 50, 50}));

    root->Owner().AddComponent<CanvasGroup>()->alpha = 0.5f;
    const auto inner = window->Owner().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    // Nested groups multiply: 0.5 * 0.5 = 0.25 of white.
    EXPECT_THAT(Picture().At(120, 120), IsColor({.25f, .25f, .25f}));
    inner->alpha = 0;
    Picture();
    // Fully faded content leaves no mesh at all, not one with invisible triangles.
    EXPECT_FALSE(canvas->SharedMesh());
}

TEST_F(CanvasTest, SharesDrawsWithoutChangingTheOrder) {
    for (int i = 0; i < 4; ++i) {
        const auto tile = Add({float(i) * 100, 0, 90, 90});
        tile->color = Red;
        Add({10, 10, 70, 70}, tile->GetTransform())->shape.cornerRadius = 5;
        Add({30, 30, 30, 30}, tile->GetTransform())->color = Blue;
    }
    const Image picture = Picture();
    // The tiles do not overlap, so their twelve parts can be drawn as three layers: red, rounded
    // white, blue. Blue cannot join red although both are plain, because it has to lie above the
    // white.
    EXPECT_EQ(canvas->SharedMesh()->SubMeshCount(), 3);
    EXPECT_THAT(picture.At(320, 45), IsColor(Color::White));
    EXPECT_THAT(picture.At(345, 45), IsColor(Blue));
}

TEST_F(CanvasTest, BuildsOnlyWhatShowsAndOnlyWhenItChanges) {
    const auto window = Box({0, 0, 100, 100});
    window->Owner().AddComponent<RectMask>();
    const auto content = RectTransform::Create("Content", window);
    content->Owner().AddComponent<GridLayout>()->cellSize = {50, 50};
    for (int i = 0; i < 500; ++i) Add({}, content);
    Picture();
    // The 100 by 100 window shows 2 by 2 cells of 50, with four corners each; the other 496 images
    // add no vertices.
    EXPECT_EQ(canvas->SharedMesh()->VertexCount(), 4 * 4);

    const int rebuilds = canvas->RebuildCount();
    Picture();
    // Nothing changed since the last picture, so drawing again must reuse the mesh.
    EXPECT_EQ(canvas->RebuildCount(), rebuilds);
    content->Child(0)->Owner().GetComponent<UiImage>()->color = Red;
    // A colour set directly on an image must be noticed. The first cell is at the top left, hence
    // the high y.
    EXPECT_THAT(Picture().At(10, 90), IsColor(Red));
}

TEST_F(CanvasTest, CentresTextAtTheScreensScale) {
    // The screen is twice as wide as this reference, so a font size of 50 is drawn at 100 pixels.
    root->Owner().AddComponent<CanvasScaler>()->referenceResolution = {200, 100};
    const auto label = RectTransform::Create("Text", root)->Stretch().Owner().AddComponent<Label>("HH");
    label->fontSize = 50;
    const Image picture = Picture();
    const PixelRect ink = InkOf(picture);
    EXPECT_NEAR(ink.height, 73, 1) << "capitals are 0.73 of the 100 pixels";
    EXPECT_NEAR(ink.x + ink.width / 2, 200, 1);
    EXPECT_NEAR(ink.y + ink.height / 2, 150, 1);
    // The lowest ink row is almost pure white and the one below almost black, so the baseline must
    // fall on a whole pixel.
    EXPECT_THAT(picture.At(ink.x + 4, ink.y), IsColor(Color::White, 30)) << "no blur at the foot of a stem";
    EXPECT_THAT(picture.At(ink.x + 4, ink.y - 1), IsColor(Color::Black, 30));
}

TEST_F(CanvasTest, TextSurvivesAFullAtlas) {
    Box({0, 200, 400, 100})->Owner().AddComponent<Label>("Grüße");
    const Image before = Picture().Cropped({0, 200, 400, 100});
    // This text is below the screen but still needs its glyphs. Wrapping and shrinking are turned
    // off because a smaller font would take up less of the atlas.
    const auto large = Box({0, -900, 400, 900})->Owner().AddComponent<Label>("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    large->fontSize = 250;
    large->wraps = large->shrinksToFit = false;
    // The first label did not change, yet it has to look the same to the pixel even if its glyphs
    // had to move in the atlas. The second frame shows that the result lasts.
    for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(Picture().Cropped({0, 200, 400, 100}) == before);
}

TEST_F(CanvasTest, GlyphsThatArriveAfterThePageWasDrawnShowToo) {
    Box({0, 0, 200, 100})->Owner().AddComponent<Label>("H");
    const PixelRect second{200, 0, 200, 100};
    EXPECT_TRUE(InkOf(Picture().Cropped(second)).IsEmpty());
    const auto page = GlyphAtlas::Shared().Page();
    // The next glyph matters only if the page has already been uploaded, so the test stops here if
    // it has not.
    ASSERT_TRUE(page && page->IsOnGpu());

    Box(Rect(second.x, second.y, second.width, second.height))->Owner().AddComponent<Label>("W");
    const Image picture = Picture();
    EXPECT_EQ(GlyphAtlas::Shared().Page(), page) << "both glyphs are on one page";
    // The new glyph went to a page already on the GPU; without a second upload its area would stay
    // blank.
    EXPECT_GT(InkOf(picture.Cropped(second)).width, 5);
    EXPECT_GT(InkOf(picture.Cropped({0, 0, 200, 100})).width, 5);
    // The page keeps its one copy of the pixels readable after the upload.
    EXPECT_EQ(page->GetImage().Width(), 512);
}

TEST_F(CanvasTest, APictureLeavesTheGpuSoonAfterTheLastImageThatShowsItAndComesBackTheSame) {
    const Image red(4, 4, Color32::From(Red));
    const auto picture = Texture::Decode(red.EncodePng());
    const auto first = Box({0, 0, 100, 100})->Owner().AddComponent<RawImage>();
    const auto second = Box({100, 0, 100, 100})->Owner().AddComponent<RawImage>();
    first->texture = second->texture = picture;
    EXPECT_THAT(Picture().At(50, 50), IsColor(Red));
    ASSERT_TRUE(picture->IsOnGpu());

    first->Owner().SetActive(false);
    // Three frames are longer than the two allowed for the release below, so one image in use must
    // be enough to keep the picture.
    for (int frame = 0; frame < 3; ++frame) EXPECT_THAT(Picture().At(150, 50), IsColor(Red));
    EXPECT_TRUE(picture->IsOnGpu()) << "the other image still shows it";
    second->Owner().SetActive(false);
    Step(2);
    EXPECT_FALSE(picture->IsOnGpu());
    // The decoded pixels go from main memory as well, so showing the picture again has to restore
    // them from another source.
    EXPECT_FALSE(picture->HoldsPixels());

    first->Owner().SetActive(true);
    EXPECT_THAT(Picture().At(50, 50), IsColor(Red));
}

TEST_F(CanvasTest, AWorldCanvasIsDrawnByLayerAndHitThroughTheCamera) {
    const auto camera = Spawn<Camera>();
    camera->Owner().tag = "MainCamera";
    camera->fieldOfView = 90;
    // With a 90 degree view at distance 3, half the screen height of 150 pixels spans 3 units,
    // which is 50 pixels per unit. The board's scale of 0.02 makes one canvas unit one pixel.
    camera->GetTransform().SetPosition({0, 0, -3});
    const auto board = RectTransform::Create("Board");
    board->Owner().layer = Layers::Interface;
    board->Owner().AddComponent<Canvas>(CanvasMode::World);
    // A z scale of 0 leaves the transform without an inverse, so the taps below also cover hit
    // tests on a flattened board.
    board->SetLocalScale({0.02f, 0.02f, 0});
    const auto button = Add<Button>({50, 50, 100, 50}, board);
    button->GetImage()->color = Green;
    button->Owner().AddComponent<Label>("Teilen")->color = Color::Black;
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    EXPECT_THAT(Picture("world-canvas").At(295, 155), IsColor(Green));
    Tap({295, 155});
    // The button ends at x = 300, so this tap misses by a few pixels and the count stays at 1.
    Tap({305, 155});
    EXPECT_EQ(clicks, 1);
    camera->cullingMask = Layers::MaskOf(Layers::Default);
    // The board is on the interface layer, which the mask no longer includes, so the camera leaves
    // it out.
    EXPECT_THAT(Picture().At(250, 155), IsColor(Color::Black));
}

}  // namespace
