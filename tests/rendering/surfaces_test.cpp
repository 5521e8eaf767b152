/*
 * Builds small scenes of quads, cards and cubes, renders them and reads single points of the
 * picture to see how surfaces come out. The tests on the parameterised fixture run once for each
 * pipeline, while those on the plain stage run once. A test sets its materials up first, since the
 * picture holds what they were when it was rendered. The last test has no scene: it blits a small
 * paint map through a material pass and reads the pixels back.
 */
#include "frame/constants.h"
#include "model/materials/material_factory.h"
#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

/// Clear but for a green upper left quarter.
std::shared_ptr<Texture> CornerPrint() {
    Image image(32, 32);
    // The paste starts at row 16 of 32 and lands in the upper half, so rows count upwards from the
    // bottom.
    image.Paste(Image(16, 16, Color32::From(Green)), 0, 16);
    return std::make_shared<Texture>(image);
}

// The limits are wide so that a shaded colour, or one with a little of its backdrop mixed in,
// still matches.
MATCHER(IsMostlyGreen, "") { return arg.g > 150 && arg.r < 100 && arg.b < 100; }
MATCHER(IsMostlyRed, "") { return arg.r > 150 && arg.g < 100 && arg.b < 100; }

class Surfaces : public EveryPipeline {
protected:
    static Ref<Renderer> Panel(std::shared_ptr<Material> material, float x, Vector3 turn = {}) {
        // The queue has to be read here, because the next statement moves the material away.
        const bool clear = material->GetRenderQueue() >= RenderQueue::Transparent;
        const auto panel = Place(Primitives::Quad(), std::move(material), {x, 0, 0}, turn,
                                 clear ? Manager::TRANSPARENT_LAYER : Manager::OPAQUE_LAYER);
        panel->GetTransform().SetLocalScale(Vector3(2));
        return panel;
    }

    static std::shared_ptr<Material> Print(const char* shader = nullptr) {
        // A copy takes the texture, shader and queue set below, so the loaded material itself
        // stays as it is.
        const auto material = std::make_shared<Material>(*Resources::Load<Material>("SpecialMaterials/Decoration"));
        material->SetMainTexture(CornerPrint());
        if (shader) {
            material->SetShader(Shader::Find(shader));
            // The raised queue also makes Panel choose the transparent layer for a foil.
            material->SetRenderQueue(RenderQueue::Transparent);
        }
        return material;
    }

    Ref<GenericRenderingCamera> camera = AddCamera<GenericRenderingCamera>();
};
ON_EVERY_PIPELINE(Surfaces);

TEST_P(Surfaces, PrintsAndPaintLieTheRightWayRoundOnTheirPlastic) {
    Panel(Plastic(Red), -2.5f);
    // This lies exactly where the red panel does, so red must show through the clear three
    // quarters of the print.
    Panel(Print(), -2.5f);
    Panel(Plastic(Red), 0)->SharedMaterial()->SetTexture(Constants::SHADER_PAINT_MAP, CornerPrint());
    Panel(Plastic(Red.WithAlpha(0.8f)), 2.5f)->SharedMaterial()->SetTexture(Constants::SHADER_PAINT_MAP, CornerPrint());
    const Image picture = Frame();
    for (const float x : {-2.5f, 0.0f, 2.5f}) {
        // Three quarters settle the orientation. Mirrored sideways the green would sit at x + 0.5,
        // upside down it would sit at y = -0.5, and turned by 180 degrees it would miss the first
        // point.
        EXPECT_THAT(At(picture, {x - 0.5f, 0.5f, 0}), IsMostlyGreen()) << x;
        EXPECT_THAT(At(picture, {x + 0.5f, 0.5f, 0}), IsMostlyRed()) << x;
        EXPECT_THAT(At(picture, {x - 0.5f, -0.5f, 0}), IsMostlyRed()) << x;
    }
}

TEST_P(Surfaces, OnlyTheSinglePrintOfAFoilShowsFromBehind) {
    Panel(Print(Constants::SN_FOIL_ONE_SIDED), -2.5f, {0, 180, 0});
    Panel(Print(Constants::SN_FOIL_DOUBLE_SIDED), 0, {0, 180, 0});
    Panel(Print(Constants::SN_FOIL_DOUBLE_SIDED), 2.5f);
    const Image picture = Frame();
    // Turned by 180 degrees, the green quarter moves from x - 0.5 to x + 0.5, here -2.5 + 0.5 =
    // -2. The clear quarter beside it, at -3, shows the white background.
    EXPECT_THAT(At(picture, {-2, 0.5f, 0}), IsMostlyGreen());
    EXPECT_THAT(At(picture, {-3, 0.5f, 0}), IsColor(Color::White));
    EXPECT_THAT(At(picture, {0.5f, 0.5f, 0}), IsColor(Color::White));
    EXPECT_THAT(At(picture, {2, 0.5f, 0}), IsMostlyGreen());
}

TEST_F(Stage, ANormalMapTiltsASurfaceTowardsTheLightOrAwayFromIt) {
    AddCamera<GenericRenderingCamera>();
    const auto material = Plastic({0.5f, 0.5f, 0.5f, 1}, "MattePlastic");
    Place(Primitives::Quad(), material, {}, {}, Manager::OPAQUE_LAYER);
    const auto brightnessWith = [&](std::uint8_t right, std::uint8_t up) {
        // In a normal map 128 stands for almost no tilt and 0 and 255 for full tilt either way, so
        // one pixel tilts the whole quad. Each call renders a frame of its own, so it does not
        // matter which side of a comparison runs first.
        material->SetTexture(Constants::SHADER_BUMP_MAP, std::make_shared<Texture>(Image(1, 1, {right, up, 255, 255})));
        return At(Frame(), {}).g;
    };
    EXPECT_GT(brightnessWith(0, 128), brightnessWith(255, 128) + 10);
    EXPECT_GT(brightnessWith(128, 255), brightnessWith(128, 0) + 10);
}

TEST_F(Stage, AStencilKeepsPlasticWithinItsCard) {
    AddCamera<ScriptedCamera>()->frame = [this] { eye->Render(); };
    const auto card = Card(Blue, {-1, 0, 1}, {}, 2)->SharedMaterial();
    // The card has to be drawn before the cube, because the cube's stencil test looks for the 3
    // that the card leaves behind.
    card->SetRenderQueue(RenderQueue::Background);
    const auto figure = Place(Primitives::Cube(), Plastic(Red), {})->SharedMaterial();
    for (const auto& material : {card, figure}) material->SetFloat(Constants::SHADER_STENCIL_MASK, 3);
    card->SetFloat(Constants::SHADER_STENCIL_OP, float(StencilOperation::Replace));
    figure->SetFloat(Constants::SHADER_STENCIL_COMP, float(CompareFunction::Equal));
    const Image picture = Frame();
    EXPECT_THAT(At(picture, {-0.3f, 0, 0}), IsMostlyRed());
    // The card is centred on x = -1 and its right edge lies at x = 0. This point is on the cube
    // but beyond the card, so the stencil test drops the red.
    EXPECT_THAT(At(picture, {0.3f, 0, 0}), IsColor(Color::Black));
}

// The shader knows the two tones by value, so this fails when the colour table moves them.
TEST_F(Stage, SkinInAPaintMapTakesEitherToneInTurnAndTheRestStays) {
    const Color light = MaterialFactory::Instance().GetMaterialColor(651),
                deep = MaterialFactory::Instance().GetMaterialColor(652);
    Image paint(2, 1, Color32::From(light));
    // The second pixel is no skin tone, so both passes must leave it alone, its alpha included.
    paint.At(1, 0) = Color32::From(Blue.WithAlpha(0.5f));
    std::shared_ptr<TextureSource> map = std::make_shared<Texture>(paint);
    for (const Color& tone : {deep, light}) {
        const auto recoloured = std::make_shared<RenderTarget>(2, 1);
        ShaderGlobals().SetColor(Constants::SHADER_COLOR, tone);
        // The exchange hands the old map over as the source and leaves the new target in its
        // place. The first round turns light into deep, and the second turns that result back into
        // light.
        Graphics::Blit(std::exchange(map, recoloured), recoloured, *Material::Create("Hidden/AdjustUV"), 6);
        const Image result = Graphics::ReadPixels(map);
        EXPECT_THAT(result.Pixels(), testing::ElementsAre(IsColor(tone), IsColor(Blue.WithAlpha(0.5f))));
    }
}

}  // namespace
}  // namespace PLIX::ZoruvARO
