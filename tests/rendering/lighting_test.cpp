/*
 * Renders small scenes and reads pixels back to check how light reaches the shaders. The harmonics
 * are checked as bare numbers first, then through a spawned generator whose result is read again
 * from the shader globals. Later scenes compare two frames that differ in one setting, so that the
 * difference can only come from that setting. The shadow scenes share a fixture whose bricks and
 * sample points are laid out for one light direction, and they count steps, because a shadow is
 * built up over several frames.
 */
#include "rendering/lighting/global_shader_uniforms.h"
#include "rendering/lighting/spherical_harmonics_generator.h"
#include "rendering/passes/shadow_pass.h"
#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

using Generator = SphericalHarmonicsGenerator;
using testing::FloatNear;
using testing::Pointwise;

Ref<Light> LightTurnedBy(Vector3 degrees) {
    const auto light = SceneObject::Create("Light")->AddComponent<Light>();
    light->GetTransform().SetEulerAngles(degrees);
    return light;
}

TEST_F(Stage, HarmonicsOfALightAndOfEvenSurroundings) {
    const Vector4 fromAbove[] = {{0, 2, 0, 1}};
    // The direction has length 2, yet the expected terms belong to the unit vector (0, 1, 0): the
    // last one follows x² - y² = -1 and would be four times as large if the length were kept.
    EXPECT_THAT(
        Generator::ComputeSphericalHarmonics(fromAbove),
        Pointwise(FloatNear(1e-6f), Harmonics{0.8862276f, -1.0233276f, 0, 0, 0, 0, -0.24770823f, 0, -0.42904252f}));
    EXPECT_THAT(Generator::CreateSamplingPointsList(2), testing::SizeIs(6));
    EXPECT_EQ(Generator::GetTexelIndex(8, 6, {0.5f, 0}), 16);

    // White all round gives the constant term alone; a cube that is lit on top gives light from above.
    const auto generator = Spawn<Generator>();
    generator->useEnvironmentMap = true;
    generator->environmentMap = Texture::White();
    generator->ComputeSphericalHarmonics();
    // One unit sample has the constant term 0.8862276, and the whole sphere of 4π makes it about
    // 11.137. The other eight terms cancel out.
    EXPECT_THAT(generator->sphericalHarmonics, Pointwise(FloatNear(0.05f), Harmonics{4 * Pi * 0.8862276f}));
    EXPECT_THAT(generator->aggregateSphericalHarmonics, testing::StartsWith("11.13"));

    // One texel for each face, side by side. Texel 2 is the top, so the second term must come out
    // negative, as it did for the light from above.
    Image cube(6, 1, {0, 0, 0, 255});
    cube.At(2, 0) = Color32::From(Color::White);
    generator->environmentMap = std::make_shared<Texture>(cube);
    generator->environmentMap->filterMode = FilterMode::Point;
    generator->ComputeSphericalHarmonics();
    const auto baked = ShaderGlobals().GetFloatArray("_SH");
    // One face in six is lit: 11.137 / 6 is about 1.856.
    EXPECT_NEAR(baked.at(0), 4 * Pi * 0.8862276f / 6, 0.12f);
    EXPECT_LT(baked.at(1), -1.5f);
}

TEST_F(Stage, HarmonicsOfTheWrongLengthAreLeftAlone) {
    std::vector<float> tooShort(8, 1), nine(9, 1);
    Generator::Madd(tooShort, nine, 1);
    Generator::Mul(nine, tooShort);
    // Adding even one element would have turned a 1 into a 2.
    EXPECT_THAT(tooShort, testing::Each(1));
    EXPECT_THAT(Logged(LogLevel::Assert), testing::ElementsAre(testing::EndsWith("Madd no dest and length 9"),
                                                               testing::EndsWith("Mul no src and length 9")));
}

TEST_F(Stage, TheShadersFollowTheLightsAndTheTuningOfTheScene) {
    const auto camera = AddCamera<GenericRenderingCamera>();
    Place(RoundedBox(Vector3(4), 2, 8), Plastic({0.5f, 0.5f, 0.5f, 1}, "MattePlastic"), {}, {}, Manager::OPAQUE_LAYER);
    const Image studio = Frame();
    const auto tuning = Spawn<GlobalShaderUniforms>();
    EXPECT_EQ(Frame(), studio) << "the shaders' own defaults are those of the component";
    tuning->_PColorScale = 0.5f;
    EXPECT_LT(At(Frame(), {}).r, At(studio, {}).r - 25);

    // Nine zeros take the surrounding light away, which leaves a dark frame to measure the single
    // light against.
    camera->ambientSphericalHarmonics.assign(9, 0);
    const Image dark = Frame();
    // A turn of -90 degrees about y makes the light shine towards -x, so the side at positive x is
    // the lit one.
    camera->lightList = {LightTurnedBy({0, -90, 0})};
    const Image fromTheRight = Frame();
    const auto gainAt = [&](float x) { return At(fromTheRight, {x, -0.5f, 0}).r - At(dark, {x, -0.5f, 0}).r; };
    EXPECT_GT(gainAt(1.4f), 15);
    EXPECT_LT(gainAt(-1.4f), 3);
}

class Shadows : public Stage {
protected:
    // The map size has to be set before the pipelines are set up. Depth peeling comes last because
    // the simple pipeline has no shadow pass.
    Shadows() {
        Screen().width = 640;
        Screen().height = 480;
        camera = AddCamera<GenericRenderingCamera>({35, 0, 0});
        // Pitched by 45 degrees and turned towards +x, the light throws a shadow as far to the
        // right as its caster is high.
        camera->mainLight = LightTurnedBy({45, 90, 0});
        camera->mainLight->intensity = 1.4f;
        // The full-size maps would take seconds to blur without a GPU.
        RenderTextureSet::shadowTexSize = 512;
        Manager::Instance().InitSimplePipeline();
        Manager::Instance().InitDepthPeelingPipeline();

        // Its underside is at 0.47 - 0.48 = -0.01, just below the clear brick's at 0, which makes
        // it the lowest of the three without a tie.
        lowest = Brick(Color::FromHex(0xffc21a), {-1.5f, 0.47f, 1.2f});
        Brick(Color::FromHex(0x1f6fe0), {-1.9f, 1.44f, 1.2f}, {0.8f, 0.96f, 1.6f});
        Brick(Color::FromHex(0xff2e48, 0.5f), {-1.5f, 0.96f, -1.2f}, {1.6f, 1.92f, 1.6f});
    }

    // The light has no z part, so shadows stay in the rows of their bricks. The solid row starts
    // at z 0.4 and the clear one ends at -0.4, which leaves z 0 lit.
    static constexpr Vector3 BehindSolid{-0.25f, 0, 1.2f}, BehindClear{0.2f, 0, -1.2f}, InTheOpen{0.3f, 0, 0};

    Ref<GenericRenderingCamera> camera;
    Ref<SceneBrick> lowest;
};

TEST_F(Shadows, FallAwayFromTheLightAreTintedByClearPlasticAndSoftenOverFrames) {
    camera->ActivateShadows();
    Step(14);
    // Frame takes a step of its own, so this is the fifteenth.
    EXPECT_THAT(At(Frame(), BehindSolid), IsColor(Color::White)) << "not before the model has been still for a while";
    EXPECT_TRUE(Manager::ReadyToRenderShadows());
    Step(14);
    EXPECT_EQ(RenderingInstructionShadow::ShadowStage(), 11);
    Step();
    const Image picture = Frame();
    KeepPicture("shadow", picture);

    // 0.55 is about 140 of 255.
    EXPECT_THAT(At(picture, BehindSolid), IsColor({0.55f, 0.55f, 0.55f, 1}, 12));
    const Color32 tinted = At(picture, BehindClear);
    EXPECT_GT(tinted.r, tinted.g + 45);
    EXPECT_THAT(At(picture, InTheOpen), IsColor(Color::White, 6));
    int penumbra = 0;
    // 198 lies halfway between the shadow's 140 and white. Values from 154 to 242 belong to
    // neither, so several of them in a row mean a soft edge; a hard one would jump across.
    for (float x = -0.2f; x < 1.2f; x += 0.02f) penumbra += std::abs(At(picture, {x, 0, 1.2f}).r - 198) < 45;
    EXPECT_GT(penumbra, 3);

    camera->DisableShadows();
    const Image without = Frame();
    EXPECT_THAT(At(without, BehindSolid), IsColor(Color::White));
    // A point on top of the lowest brick, at 0.47 + 0.48 = 0.95, to the right of the blue one:
    // bricks have to receive shadows too, not just the ground.
    constexpr Vector3 besideTheBlueBrick{-0.85f, 0.95f, 1.9f};
    EXPECT_LT(At(picture, besideTheBlueBrick).g, At(without, besideTheBlueBrick).g - 25);
}

TEST_F(Shadows, ComeAtOnceInOneShotModeAndNeverWhileHeldOrUnderLevelLight) {
    Manager::oneShotShadows = true;
    camera->ActivateShadows();
    // Two steps are enough here, where the gradual mode needs about thirty.
    Step(2);
    EXPECT_EQ(Manager::GetShadowIntensity(), 1);
    EXPECT_EQ(RenderingInstructionShadow::ShadowStage(), 12);
    EXPECT_LT(At(Frame(), BehindSolid).r, 160);

    // The hold has to outlast many more steps than the shadow would need to appear.
    Manager::SetShadowDirty(true);
    Step(20);
    EXPECT_THAT(At(Frame(), BehindSolid), IsColor(Color::White));

    // Without any pitch the light runs along the ground and can cast nothing onto it.
    camera->mainLight->GetTransform().SetEulerAngles({0, 90, 0});
    camera->ActivateShadows();
    Step(3);
    EXPECT_THAT(At(Frame(), BehindSolid), IsColor(Color::White));

    EXPECT_EQ(Manager::ComputeShadowPosition(model->GetComponentsInChildren<SceneBrick>()), lowest);
    EXPECT_NEAR(Manager::ShadowPlaneY(), -0.01f, 1e-4f);
}

}  // namespace
}  // namespace PLIX::ZoruvARO
