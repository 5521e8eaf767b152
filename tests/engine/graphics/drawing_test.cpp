/*
 * Renders small scenes and reads the pixels back to check cameras, shaders, render targets and
 * textures. Most scene tests add quads with the fixture's helper, run a frame and look at one
 * point of the captured screen; others draw straight into a render target. The later tests follow
 * a picture between its file, decoded pixels and the GPU, where the order of decoding, drawing and
 * stepping decides which of the three holds it.
 */
#include <glm/ext/matrix_clip_space.hpp>
#include <ranges>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Testing {
namespace {

using namespace Kiro;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

// The header's lines go into the leading comment, where the shader's directives are read. The
// colour is inverted when the keyword INVERT is on or when the pass is named INVERTED, so red
// comes out as (0, 1, 1).
std::shared_ptr<Shader> FlatShader(const std::string& header = "") {
    return Shader::Parse("/* shader Flat\nkeywords INVERT\n" + header + R"(
*/
#ifdef VERTEX
in vec3 inPosition;
uniform mat4 _LocalToClip;
void main() { gl_Position = _LocalToClip * vec4(inPosition, 1.0); }
#else
uniform vec4 _Color;
out vec4 color;
void main() {
    color = _Color;
#if defined(INVERT) || defined(PASS_INVERTED)
    color.rgb = 1.0 - color.rgb;
#endif
}
#endif
)");
}

/// A 64 x 64 screen that shows the square from (-1, -1) to (1, 1).
class Drawing : public EngineTest {
protected:
    Drawing() {
        // Two world units cover 64 pixels, so one unit is 32 pixels.
        Screen().width = Screen().height = 64;
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->backgroundColor = Color::Black;
        camera->GetTransform().SetPosition({0, 0, -10});
    }

    // Every quad gets a shader and material of its own, so changing one leaves the others alone.
    // Without a colour the material doesn't set _Color, and a global value can show through.
    Ref<Renderer> AddQuad(Vector3 position, std::optional<Color> color, const std::string& header = "") {
        const auto object = SceneObject::Create("Quad");
        object->GetTransform().SetPosition(position);
        object->AddComponent<MeshFilter>(Primitives::Quad());
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(FlatShader(header)));
        if (color) renderer->SharedMaterial()->SetMainColor(*color);
        return renderer;
    }

    // Runs a frame before capturing, so changes made just before the call are seen. Positions from
    // -1 to 1 become fractions of the picture: 0.5 gives (0.5 + 1) / 2 = 0.75.
    Color32 Seen(float x, float y) {
        Step();
        return PixelAt(Graphics::CaptureScreen(), (x + 1) / 2, (y + 1) / 2);
    }

    Ref<Camera> camera = Spawn<Camera>();
};

TEST_F(Drawing, ShowsTheNearestFrontFaceWhereTheCameraSaysItIs) {
    AddQuad({0.5f, 0.5f, 0}, Red);
    AddQuad({0.5f, 0.5f, 1}, Green);
    // Half a turn shows the camera the back of this quad, which is culled. The negative scale on
    // the next one also reverses the winding, but that quad still faces the camera and has to be
    // drawn.
    AddQuad({-0.5f, 0.5f, 0}, Blue)->GetTransform().SetEulerAngles({0, 180, 0});
    AddQuad({-0.5f, -0.5f, 0}, Blue)->GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Seen(0.5f, 0.5f), IsColor(Red));
    EXPECT_THAT(Seen(-0.5f, 0.5f), IsColor(Color::Black));
    EXPECT_THAT(Seen(-0.5f, -0.5f), IsColor(Blue));

    camera->orthographic = false;
    camera->fieldOfView = 20;
    camera->rect = {0.5f, 0, 0.5f, 1};
    camera->lensShift = {-0.4f, -0.2f};
    // An off-centre view with a lens shift in half the screen makes the projection uneven. The
    // computed point must hit the pixel where the quad really appears, and converting it back must
    // return the world position.
    const Vector3 point = camera->WorldToScreenPoint({0.5f, 0.5f, 0});
    Step();
    EXPECT_THAT(Graphics::CaptureScreen().At(int(point.x), int(point.y)), IsColor(Red));
    EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(point), Vector3(0.5f, 0.5f, 0)), 1e-4f);
}

TEST_F(Drawing, BlendsFromBackToFrontWithStateTakenFromTheMaterial) {
    const std::string blended = "queue 3000\nzwrite off\nblend srcalpha [_DstBlend]\nfloat _DstBlend 10";
    // The nearest quad is added first, so drawing in order of creation would give another colour.
    // From the back, blue (0, 0, 1) becomes (0, 0.5, 0.5) under half green and then (0.5, 0.25,
    // 0.25) under half red.
    AddQuad({0, 0, 0}, Red.WithAlpha(0.5f), blended);
    AddQuad({0, 0, 1}, Green.WithAlpha(0.5f), blended);
    AddQuad({0, 0, 2}, Blue);
    EXPECT_THAT(Seen(0, 0), IsColor({0.5f, 0.25f, 0.25f, 1}));
}

TEST_F(Drawing, AMaterialsValueWinsOverAGlobalAndEitherEnablesAKeyword) {
    const auto quad = AddQuad({}, std::nullopt);
    ShaderGlobals().SetColor("_Color", Green);
    EXPECT_THAT(Seen(0, 0), IsColor(Green));
    quad->SharedMaterial()->SetMainColor(Red);
    EXPECT_THAT(Seen(0, 0), IsColor(Red));
    ShaderGlobals().EnableKeyword("INVERT");
    // The material hasn't enabled the keyword, so the global one alone must switch the variant;
    // red inverted is (0, 1, 1).
    EXPECT_THAT(Seen(0, 0), IsColor({0, 1, 1, 1}));
}

TEST_F(Drawing, AReplacementDrawsOnlyWhatItsPassesStandInFor) {
    AddQuad({-0.5f, 0, 0}, Red, "tag Type A");
    AddQuad({0.5f, 0, 0}, Red, "tag Type B");
    const auto target = std::make_shared<RenderTarget>(16, 16, 24);
    camera->SetTargetTexture(target);
    // The tag Type is compared with what the pass replaces, so only the quad tagged A is drawn. It
    // keeps its own material's red, which the pass inverts; the quad tagged B leaves the
    // background as it was.
    camera->RenderWithShader(*FlatShader("pass INVERTED\nreplaces A"), "Type");

    const Image picture = Graphics::ReadPixels(target);
    EXPECT_THAT(picture.At(4, 8), IsColor({0, 1, 1, 1}));
    EXPECT_THAT(picture.At(12, 8), IsColor(Color::Black));
}

TEST_F(Drawing, CamerasDrawByDepthWithinTheirRectanglesAndLayersBeforeTheOverlays) {
    AddQuad({}, Red)->Owner().layer = 3;
    camera->cullingMask = Layers::MaskOf(4);
    const auto corner = Spawn<Camera>();
    // The rectangle covers the lower left 16 x 16 pixels, and the point (-0.9, -0.9) falls on
    // pixel 3 in both directions.
    corner->rect = {0, 0, 0.25f, 0.25f};
    corner->backgroundColor = Green;
    EXPECT_THAT(Seen(0, 0), IsColor(Color::Black));
    EXPECT_THAT(Seen(-0.9f, -0.9f), IsColor(Green));
    // The lower depth draws this camera first, so the main camera's background then covers the
    // corner.
    corner->depth = -1;
    EXPECT_THAT(Seen(-0.9f, -0.9f), IsColor(Color::Black));

    Material overlay(FlatShader("ztest always"));
    overlay.SetMainColor(Blue);
    const auto subscription = Graphics::DrawingOverlays().Add([&] {
        // Scaled to 64 and centred on (32, 32), the quad would fill the screen in pixel units. The
        // scissor keeps only x from 32 to 64, so pixel 48 turns blue and pixel 16 doesn't.
        Graphics::DrawMesh(*Primitives::Quad(), overlay,
                           {.localToWorld = Trs({32, 32, 0}, {}, Vector3(64)),
                            .projection = Graphics::PixelProjection({64, 64}),
                            .scissor = PixelRect{32, 0, 32, 64}});
    });
    EXPECT_THAT(Seen(0.5f, 0), IsColor(Blue));
    EXPECT_THAT(Seen(-0.5f, 0), IsColor(Color::Black));
    // The callback refers to the local material, so it has to be removed before that goes out of
    // scope.
    Graphics::DrawingOverlays().Remove(subscription);
}

TEST_F(Drawing, AFrameThatHoldsItsPictureShowsTheLastOneButNeverTwoInARow) {
    const auto quad = AddQuad({}, Red);
    // The request to hold is posted so that it runs inside the coming frame, before its picture is
    // drawn. The result is read from the screen target directly, because a capture would draw the
    // frame and hide the effect.
    const auto shown = [&](bool hold, Color color) {
        quad->SharedMaterial()->SetMainColor(color);
        if (hold) engine->Post(Graphics::HoldPicture);
        Step();
        return PixelAt(Graphics::ReadPixels(Graphics::ScreenTarget()), 0.5f, 0.5f);
    };
    EXPECT_THAT(shown(false, Red), IsColor(Red));
    EXPECT_THAT(shown(true, Green), IsColor(Red));
    // The second request in a row is ignored, so the green that was held back a frame ago shows
    // now.
    EXPECT_THAT(shown(true, Green), IsColor(Green));

    // Asked for while the picture is being drawn, it comes too late for that frame and does not reach the next.
    const auto subscription = Graphics::DrawingOverlays().Add([] { Graphics::HoldPicture(); });
    EXPECT_THAT(shown(false, Blue), IsColor(Blue));
    EXPECT_THAT(shown(false, Red), IsColor(Red));
    Graphics::DrawingOverlays().Remove(subscription);

    quad->SharedMaterial()->SetMainColor(Green);
    engine->Post(Graphics::HoldPicture);
    EXPECT_THAT(Seen(0, 0), IsColor(Green)) << "a capture draws the frame all the same";
}

TEST_F(Drawing, TakesNoMemoryUntilPixelsAreAskedFor) {
    AddQuad({}, Red);
    // With drawing switched off, a frame has no need for the screen target. The capture in Seen is
    // what asks for pixels and makes it take memory.
    Graphics::SetDrawsEveryFrame(false);
    Step();
    EXPECT_FALSE(Graphics::ScreenTarget()->HasMemory());
    EXPECT_THAT(Seen(0, 0), IsColor(Red));

    const auto target = std::make_shared<RenderTarget>(4, 4);
    // The clear is only remembered until somebody reads the target, and the reading must still
    // find the colour.
    Graphics::Clear(target, Green);
    EXPECT_FALSE(target->HasMemory());
    EXPECT_THAT(Graphics::ReadPixels(target).At(1, 1), IsColor(Green));
}

TEST_F(Drawing, ADeviceOutOfMemoryDrawsNothingMoreAndTheEngineEnds) {
    AddQuad({}, Red);
    EXPECT_THAT(Seen(0, 0), IsColor(Red));
    // Four times what the software rasteriser gives a texture, so that it refuses without taking any memory.
    const auto huge = std::make_shared<RenderTarget>(16384, 16384, 0, TargetFormat::RgbaFloat);
    // The target takes memory only when something is drawn into it, so the failure arises here and
    // not where it was created.
    Graphics::Blit(Texture::White(), huge);
    ASSERT_TRUE(Console::Abandoned());
    EXPECT_THAT(*Console::Abandoned(), ::testing::HasSubstr("out of memory"));

    // What used to be drawn is drawn no more, and the frame ends the engine.
    const auto small = std::make_shared<RenderTarget>(4, 4);
    Graphics::Blit(Texture::White(), small);
    EXPECT_FALSE(small->HasMemory());
    Step();
    EXPECT_TRUE(engine->HasQuit());
    // Two draws were attempted, but the failure is reported a single time.
    EXPECT_THAT(TakeEngineErrors(), ::testing::ElementsAre(::testing::HasSubstr("out of memory")));

    // A new engine starts afresh.
    engine.reset();
    engine.emplace(EngineSettings{.folders = Folders::BesideProgram(dataFolder.Path())});
    EXPECT_FALSE(Console::Abandoned());
    EXPECT_THAT(Seen(0, 0), IsColor(Color::Black));
}

TEST_F(Drawing, ATargetsDepthComesWithTheFirstDrawThatTestsOrWritesItAndLeavesThatDrawsPicturesAlone) {
    const auto textured = Shader::Parse(R"(/* shader Textured
*/
VARYING vec2 uv;
#ifdef VERTEX
in vec3 inPosition;
in vec2 inUv0;
uniform mat4 _LocalToClip;
void main() {
    uv = inUv0;
    gl_Position = _LocalToClip * vec4(inPosition, 1.0);
}
#else
uniform sampler2D _MainTex;
out vec4 color;
void main() { color = texture(_MainTex, uv); }
#endif
)");
    const auto quad = Primitives::Quad();
    const auto target = std::make_shared<RenderTarget>(16, 16, 24);
    // This projection looks along negative z, so a larger z is nearer: z = 1 lands at depth -0.1
    // and z = 0 at 0. A side of 2 fills the target, while a side of 1 covers pixels 4 to 12, which
    // includes (8, 8) but not (1, 1).
    const auto draw = [&](const Material& material, float z, float side) {
        Graphics::DrawMesh(*quad, material,
                           {.target = target,
                            .localToWorld = Trs({0, 0, z}, {}, Vector3(side)),
                            .projection = glm::orthoRH_NO(-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f)});
    };
    // The background neither tests nor writes depth, so drawing it must not bring a depth buffer
    // into being.
    Material background(FlatShader("ztest always\nzwrite off")), near(textured), far(FlatShader("ztest lequal"));
    background.SetMainColor(Green);
    near.SetTexture("_MainTex", std::make_shared<Texture>(Image(2, 2, Color32::From(Red))));
    far.SetMainColor(Blue);

    // The first draw needs no depth; the second is the first to write it, and samples a picture as it does.
    draw(background, 0, 2);
    draw(near, 1, 1);
    // The far square covers the whole target but lies behind the near one, so it may only show
    // around it. That works only if the near square's depth was really written in the draw that
    // created the buffer.
    draw(far, 0, 2);
    const Image picture = Graphics::ReadPixels(target);
    EXPECT_THAT(picture.At(8, 8), IsColor(Red)) << "the picture or the depth of the near square went astray";
    EXPECT_THAT(picture.At(1, 1), IsColor(Blue));

    // If the depth of the near square outlived this clear, the far square drawn next would fail
    // the test in the middle and leave black there.
    Graphics::Clear(target, Color::Black);
    draw(far, 0, 2);
    EXPECT_THAT(Graphics::ReadPixels(target).At(8, 8), IsColor(Blue)) << "the clear left depth behind";

    draw(near, 1, 1);
    target->ReleaseDepth();
    EXPECT_THAT(Graphics::ReadPixels(target).At(8, 8), IsColor(Red)) << "the colours went with the depth";
    // After the release the depth has to start clear again. Then z = 0.5 passes everywhere, z = 1
    // passes in the middle, and the last draw at z = 0 fails against both.
    draw(far, 0.5f, 2);
    draw(near, 1, 1);
    draw(far, 0, 2);
    EXPECT_THAT(Graphics::ReadPixels(target).At(1, 1), IsColor(Blue)) << "the depth came back other than clear";
    EXPECT_THAT(Graphics::ReadPixels(target).At(8, 8), IsColor(Red));
}

TEST_F(Drawing, FollowsChangesToMeshesAndTexturesAndSurvivesANewContext) {
    const auto quad = AddQuad({}, Red);
    const auto texture = std::make_shared<Texture>(Image(1, 2, Color32::From(Green)));
    const auto copy = std::make_shared<RenderTarget>(1, 2);
    // The first draw puts the old pixels on the GPU, so that the change below has a stale copy to
    // replace.
    Graphics::Blit(texture, copy);
    EXPECT_THAT(Seen(0, 0), IsColor(Red));

    Image image = texture->GetImage();
    image.At(0, 1) = Color32::From(Blue);
    texture->SetImage(image);
    // The first round checks that the changed pixel arrives. The second runs after the context was
    // dropped, so meshes, shaders and textures must all be made again from what the program still
    // holds.
    for (int round = 0; round < 2; ++round) {
        Graphics::Blit(texture, copy);
        EXPECT_EQ(Graphics::ReadPixels(copy), image);
        EXPECT_THAT(Seen(0, 0), IsColor(Red));
        Graphics::SetContext(nullptr);
    }

    // Index 4000 lies far beyond the quad's vertices; such a mesh must draw nothing rather than
    // read past its buffer.
    quad->SharedMesh()->SetTriangles({0, 1, 4000});
    EXPECT_THAT(Seen(0, 0), IsColor(Color::Black));
}

TEST_F(Drawing, AClearPixelTakesTheColourOfItsNeighbourOnTheGpuThoughItWasChangedAfterBleeding) {
    Image image(2, 1);
    image.At(0, 0) = Color32::From(Red);
    image.BleedColors();
    // Writing the pixel puts black back under the zero alpha after the bleeding. The upload must
    // notice that and bleed again, or filtering would mix black into the red edge.
    image.At(1, 0) = {0, 0, 0, 0};
    const auto copy = std::make_shared<RenderTarget>(2, 1);
    Graphics::Blit(std::make_shared<Texture>(image, TextureFormat::Rgba32, false), copy);
    EXPECT_EQ(Graphics::ReadPixels(copy).At(1, 0), (Color32{255, 0, 0, 0}));
}

TEST_F(Drawing, DecodesAPictureWhenItsTurnComesOrWhenItIsFirstUsed) {
    Texture::DecodeWaiting(60);  // Whatever the engine loaded for itself.
    const Image green(3, 2, Color32::From(Green)), clear(2, 5);
    // Only the size is read from the files at this point, which is enough to answer Width and
    // Height before any pixels exist.
    const auto first = Texture::DecodeLater(green.EncodePng()), second = Texture::DecodeLater(clear.EncodePng());
    ASSERT_TRUE(first && second);
    EXPECT_EQ((std::array{first->Width(), first->Height(), second->Width(), second->Height()}),
              (std::array{3, 2, 2, 5}));
    EXPECT_FALSE(first->IsDecoded() || second->IsDecoded());

    // In a later frame, however short the budget, the oldest goes, whether or not a worker has begun it.
    Time::Advance(0);
    Texture::DecodeWaiting(0);
    EXPECT_TRUE(first->IsDecoded());
    EXPECT_EQ(first->GetImage(), green);
    EXPECT_EQ(first->Format(), TextureFormat::Rgb24);

    const auto copy = std::make_shared<RenderTarget>(2, 5);
    // The target starts out red, so a draw that silently skipped the undecoded picture would be
    // noticed.
    Graphics::Clear(copy, Red);
    Graphics::Blit(second, copy);
    EXPECT_TRUE(second->IsDecoded());
    EXPECT_EQ(Graphics::ReadPixels(copy), clear);
    EXPECT_EQ(second->Format(), TextureFormat::Rgba32);

    // A file whose size can be read but whose pixels cannot shows clear pixels of that size.
    const Bytes file = green.EncodePng();
    // The cut takes the end of the file, while the size stands near the beginning and can still be
    // read.
    const auto damaged = Texture::DecodeLater(file.substr(0, file.size() - 20), "Cut");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetImage(), Image(3, 2));
    Graphics::Blit(damaged, std::make_shared<RenderTarget>(3, 2));
    EXPECT_TRUE(damaged->HoldsPixels());  // Its file would fail again.
    EXPECT_EQ(damaged->GetImage(), Image(3, 2));
    EXPECT_THAT(TakeEngineErrors(), ::testing::ElementsAre(::testing::HasSubstr("Cut")));
    // Without a readable size there is no texture to hand out, so the result is null and no error
    // is reported.
    EXPECT_FALSE(Texture::DecodeLater("not a picture"));
}

TEST_F(Drawing, APictureIsLeftToTheWorkersInTheFrameItIsQueuedInAndTakenInTheNext) {
    Texture::DecodeWaiting(60);  // Whatever the engine loaded for itself.
    // Large enough that no worker is done with it by the time it is looked at, even on a fast machine.
    Image image(2048, 2048);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            image.At(x, y) = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 200};
    }
    const auto texture = Texture::DecodeLater(image.EncodePng());
    ASSERT_TRUE(texture);
    // Even a budget of 60 leaves the picture alone, because it was queued in this same frame.
    Texture::DecodeWaiting(60);
    EXPECT_FALSE(texture->IsDecoded());

    // Each later frame takes the oldest, however short the budget; the engine's own may be older.
    for (int frame = 0; frame < 100 && !texture->IsDecoded(); ++frame) {
        Time::Advance(0);
        Texture::DecodeWaiting(0);
    }
    EXPECT_TRUE(texture->IsDecoded());
    EXPECT_EQ(texture->Format(), TextureFormat::Rgba32);
    EXPECT_EQ(texture->GetImage(), image);
}

TEST_F(Drawing, APictureReadWhileTheWorkersDecodeItHasItsOwnPixels) {
    // Read back at once, in the opposite order, some are decoded here, some waited for and some taken when done. The
    // pictures dropped at once are still being decoded, and must cost nothing but their memory.
    std::vector<Image> images;
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 48; ++i) {
        // Each picture has its own width and colour, so results handed to the wrong texture would
        // show.
        images.emplace_back(16 + i, 9, Color32{std::uint8_t(5 * i), 40, std::uint8_t(200 - i), 255});
        textures.push_back(Texture::DecodeLater(images.back().EncodePng()));
        // This texture is released at once, while its decoding may still be queued or running.
        ASSERT_TRUE(Texture::DecodeLater(images.back().EncodePng()));
    }
    Texture::DecodeWaiting(0);
    for (int i = 47; i >= 0; --i) EXPECT_EQ(textures[i]->GetImage(), images[i]) << i;
}

TEST_F(Drawing, ForgetsThePixelsOfADrawnPictureAndReadsThemFromItsFileAgain) {
    Image clearAndRed(2, 1), opaque(2, 2, Color32::From(Blue));
    clearAndRed.At(1, 0) = Color32::From(Red);
    opaque.At(1, 1) = Color32::From(Green);
    // One picture has a clear pixel and the other is opaque, so both formats are covered.
    for (const Image& image : {clearAndRed, opaque}) {
        const auto texture = Texture::Decode(image.EncodePng());
        ASSERT_TRUE(texture);
        const TextureFormat format = texture->Format();
        const auto copy = std::make_shared<RenderTarget>(image.Width(), image.Height());
        // Drawing uploads the picture, after which the decoded pixels are dropped because the file
        // can supply them again.
        Graphics::Blit(texture, copy);
        EXPECT_FALSE(texture->HoldsPixels());
        EXPECT_EQ((std::array{texture->Width(), texture->Height()}), (std::array{image.Width(), image.Height()}));
        EXPECT_EQ(texture->Format(), format);
        EXPECT_FALSE(texture->HoldsPixels());  // Nothing is decoded to tell the format or the size.

        // Asking for the image decodes the file once more, and from then on the pixels are held
        // again.
        EXPECT_EQ(texture->GetImage(), image);
        EXPECT_TRUE(texture->HoldsPixels());
        // The GPU's copy still holds, and is not made again from what was read back.
        Graphics::Clear(copy, Red);
        Graphics::Blit(texture, copy);
        EXPECT_EQ(Graphics::ReadPixels(copy).At(1, 0), image.At(1, 0));
        EXPECT_TRUE(texture->HoldsPixels());
    }

    // Pixels that were set after the file are not the file's, and stay.
    const Image red(2, 1, Color32::From(Red));
    const auto changed = Texture::Decode(opaque.EncodePng());
    // Dropping these pixels would lose them, since the file still contains the old picture.
    changed->SetImage(red);
    Graphics::Blit(changed, std::make_shared<RenderTarget>(2, 1));
    EXPECT_TRUE(changed->HoldsPixels());
    EXPECT_EQ(changed->GetImage(), red);
}

TEST_F(Drawing, APictureThatIsNotDrawnSoonAfterDecodingGoesBackToItsFile) {
    Texture::DecodeWaiting(60);  // Whatever the engine loaded for itself.
    const Image green(3, 2, Color32::From(Green));
    const auto drawn = Texture::DecodeLater(green.EncodePng()), ahead = Texture::DecodeLater(green.EncodePng());
    while (!drawn->IsDecoded() || !ahead->IsDecoded()) Texture::DecodeWaiting(60);
    const auto arrived = Texture::Decode(green.EncodePng());
    ASSERT_TRUE(drawn->HoldsPixels() && ahead->HoldsPixels() && arrived->HoldsPixels());
    const auto copy = std::make_shared<RenderTarget>(3, 2);
    Graphics::Blit(drawn, copy);
    // One picture has been drawn and two haven't. A single frame is too short to give up on the
    // latter.
    Step(1);
    EXPECT_TRUE(ahead->HoldsPixels() && arrived->HoldsPixels());  // They may be drawn in the next frame.

    Step(30);
    // Going back to the file doesn't make a picture count as undecoded, and its format stays
    // known. Drawing it once more must bring back the same pixels.
    for (const auto& texture : {drawn, ahead, arrived}) {
        EXPECT_FALSE(texture->HoldsPixels());
        EXPECT_TRUE(texture->IsDecoded());
        EXPECT_EQ(texture->Format(), TextureFormat::Rgb24);
        Graphics::Clear(copy, Red);
        Graphics::Blit(texture, copy);
        EXPECT_EQ(Graphics::ReadPixels(copy), green);
        EXPECT_EQ(texture->GetImage(), green);
    }
}

TEST_F(Drawing, PicturesGoBackToTheirFilesUnderAnEngineThatStartsAgain) {
    const Image green(3, 2, Color32::From(Green));
    // The first engine runs for a while so that its picture is marked with a late frame. Should
    // the next engine count from the start again, an age reckoned from that mark must not keep the
    // pixels forever.
    Step(40);
    const auto before = Texture::Decode(green.EncodePng());
    engine.reset();
    engine.emplace(EngineSettings{.folders = Folders::BesideProgram(dataFolder.Path()), .seed = 1});
    const auto after = Texture::Decode(green.EncodePng());
    Step(30);
    EXPECT_FALSE(before->HoldsPixels() || after->HoldsPixels());
    EXPECT_EQ(after->GetImage(), green);
}

TEST_F(Drawing, APictureAboutToBeDrawnIsDecodedAgainAheadWithItsOwnPixelsAndFormat) {
    Texture::DecodeWaiting(60);  // Whatever the engine loaded for itself.
    std::vector<Image> images;
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 24; ++i) {
        // Every second picture is opaque, so both formats occur among them.
        images.emplace_back(8 + i, 5,
                            Color32{std::uint8_t(9 * i), 80, std::uint8_t(250 - i), std::uint8_t(i % 2 ? 255 : 90)});
        textures.push_back(Texture::Decode(images.back().EncodePng()));
        ASSERT_TRUE(textures.back());
    }
    const auto onGpu = textures.front();
    const auto copy = std::make_shared<RenderTarget>(onGpu->Width(), onGpu->Height());
    Graphics::Blit(onGpu, copy);
    // Enough frames pass for all the pixels to be dropped, so that decoding ahead has something to
    // do.
    Step(30);
    for (const auto& texture : textures) ASSERT_FALSE(texture->HoldsPixels());

    // One that the GPU holds needs no pixels to be drawn.
    onGpu->DecodeAhead();
    EXPECT_TRUE(onGpu->IsDecoded());
    // Asking twice must do no harm. While the work is under way the texture counts as undecoded
    // again, unlike the one already on the GPU. The first texture is left out here and in the loop
    // below.
    for (const auto& texture : textures | std::views::drop(1)) texture->DecodeAhead(), texture->DecodeAhead();
    EXPECT_FALSE(textures[1]->IsDecoded());
    // Dropped while a worker decodes it, a picture costs nothing but that work.
    Texture::Decode(images[1].EncodePng())->DecodeAhead();

    // Some are taken when done, some drawn or read back at once, in the opposite order, while the workers go on.
    Texture::DecodeWaiting(0);
    for (std::size_t i = textures.size() - 1; i > 0; --i) {
        const Image& image = images[i];
        EXPECT_EQ(textures[i]->Format(), image.IsOpaque() ? TextureFormat::Rgb24 : TextureFormat::Rgba32) << i;
        // Every third picture is read back and the others are drawn, so both ways of needing the
        // pixels meet unfinished work.
        if (i % 3 == 0) {
            EXPECT_EQ(textures[i]->GetImage(), image) << i;
            continue;
        }
        const auto target = std::make_shared<RenderTarget>(image.Width(), image.Height());
        Graphics::Blit(textures[i], target);
        EXPECT_EQ(Graphics::ReadPixels(target), image) << i;
    }

    // Whatever was decoded ahead and then not drawn goes back to its file, as it would have.
    Step(30);
    for (const auto& texture : textures) {
        EXPECT_TRUE(texture->IsDecoded());
        EXPECT_FALSE(texture->HoldsPixels());
    }
    EXPECT_EQ(textures[3]->GetImage(), images[3]);
}

TEST_F(Drawing, APictureThatIsNotDrawnForAWhileLeavesTheGpuUnlessItsFileIsGone) {
    const Image green(3, 2, Color32::From(Green)), red(3, 2, Color32::From(Red));
    const auto shown = Texture::Decode(green.EncodePng()), hidden = Texture::Decode(green.EncodePng()),
               changed = Texture::Decode(green.EncodePng());
    changed->SetImage(red);
    const auto copy = std::make_shared<RenderTarget>(3, 2);
    const auto draw = [&](const std::shared_ptr<Texture>& texture) {
        // The blue underneath shows through if the draw does nothing.
        Graphics::Clear(copy, Blue);
        Graphics::Blit(texture, copy);
        return Graphics::ReadPixels(copy);
    };
    for (const auto& texture : {shown, hidden, changed}) draw(texture);
    // Only one picture is drawn during these frames. The changed one is just as idle as the hidden
    // one, but its pixels can't be read from its file again, so it has to stay on the GPU.
    for (int frame = 0; frame < 200; ++frame) {
        draw(shown);
        Step();
    }
    EXPECT_TRUE(shown->IsOnGpu() && changed->IsOnGpu());
    EXPECT_FALSE(hidden->IsOnGpu());

    // Drawing it again decodes the file and uploads it anew, and the pixels are then dropped as
    // after the first draw.
    EXPECT_EQ(draw(hidden), green);
    EXPECT_TRUE(hidden->IsOnGpu());
    EXPECT_FALSE(hidden->HoldsPixels());
    EXPECT_EQ(draw(changed), red);
}

TEST_F(Drawing, ReportsFaultyShadersOnce) {
    // Mistakes in the directives are found while parsing and thrown to the caller. Faulty shader
    // code is found only when a quad is drawn with it, and is then reported as an engine error.
    EXPECT_THROW(FlatShader("cull sideways"), std::runtime_error);
    EXPECT_THROW(FlatShader("#include \"../secret\""), std::runtime_error);
    AddQuad({}, Red)->SharedMaterial()->SetShader(Shader::Parse("/* shader Broken\n*/ nonsense"));
    // Three frames try to draw with the broken shader, but only one error may come of it.
    Step(3);
    EXPECT_THAT(TakeEngineErrors(), testing::ElementsAre(testing::HasSubstr("Shader Broken")));
}

}  // namespace
}  // namespace Testing
