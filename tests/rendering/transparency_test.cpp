/*
 * Checks how half-clear plates are blended layer by layer, along with occlusion, edge smoothing
 * and marks, by comparing rendered points with colours worked out by hand. The fixture hands its
 * camera a callback that reads the occlusion flag and layer count anew at each frame, so a test
 * changes these members between frames without setting the camera up again. The mark test puts a
 * callback of its own in place of that one. The last test renders the plastic families in one
 * large picture and keeps it.
 */
#include <algorithm>

#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

class Peeling : public Stage {
protected:
    Peeling() {
        camera->overlayColor = Color::White;
        camera->frame = [this] { camera->RunFigurePasses(occlusion, layers); };
    }

    Ref<ScriptedCamera> camera = AddCamera<ScriptedCamera>();
    bool occlusion = false;
    int layers = 3;
};

// Each half-clear plate keeps half of what is behind it: 1/2, 1/4 and 1/8 of its own colour reach the eye, on top of
// the last 1/8 of the white background.
TEST_F(Peeling, ThreePlatesBlendByTheirDepthInAnyOrder) {
    const Ref<Renderer> plates[] = {Card(Red.WithAlpha(0.5f), {}), Card(Green.WithAlpha(0.5f), {}),
                                    Card(Blue.WithAlpha(0.5f), {})};
    // Indexed by depth, with 0 nearest: 1/2 + 1/8 = 0.625, 1/4 + 1/8 = 0.375 and 1/8 + 1/8 = 0.25.
    // Plate i colours only channel i, so each channel tells how deep its plate lies.
    constexpr float shares[] = {0.625f, 0.375f, 0.25f};
    std::array depths{0, 1, 2};
    // The depths start in ascending order, so the loop goes through all six orders before
    // next_permutation reports that it has wrapped round.
    do {
        for (int i = 0; i < 3; ++i) plates[i]->GetTransform().SetPosition({0, 0, depths[i]});
        // Flipping this each round gives three of the six orders occlusion. The last round runs
        // without it.
        occlusion = !occlusion;
        EXPECT_THAT(At(Frame(), {}), IsColor({shares[depths[0]], shares[depths[1]], shares[depths[2]], 1}));
    } while (std::ranges::next_permutation(depths).found);
    EXPECT_FALSE(Targets().DpDepth[0]->HasMemory()) << "the third layer draws its depth over the first one's";
}

TEST_F(Peeling, PlatesMayPassThroughEachOtherAndThroughSolidBricks) {
    // The three plates cross along the line x = 0, so their order from front to back on the right
    // is the reverse of that on the left.
    Card(Red.WithAlpha(0.5f), {}, {0, 40, 0});
    Card(Green.WithAlpha(0.5f), {});
    Card(Blue.WithAlpha(0.5f), {}, {0, -40, 0});
    // Its upper edge lies at y = -0.5, so it reaches the two lower points and leaves the two upper
    // ones alone.
    Card(Color::Black, {0, -2, 0.2f}, {}, 3);
    for (const bool withOcclusion : {false, true}) {
        occlusion = withOcclusion;
        const Image picture = Frame();
        EXPECT_THAT(At(picture, {1, 1, 0}), IsColor({0.625f, 0.375f, 0.25f, 1}));
        EXPECT_THAT(At(picture, {-1, 1, 0}), IsColor({0.25f, 0.375f, 0.625f, 1}));
        // The solid card stands between the second plate and the third.
        EXPECT_THAT(At(picture, {1, -1, 0}), IsColor({0.5f, 0.25f, 0, 1}));
        // Blue gives 1/2 and green 1/4. The black card takes the last 1/4, so neither red nor the
        // white background adds anything.
        EXPECT_THAT(At(picture, {-1, -1, 0}), IsColor({0, 0.25f, 0.5f, 1}));
    }
}

TEST_F(Peeling, KeepsTheNearestLayersThatItHasTargetsFor) {
    Card(Red.WithAlpha(0.5f), {})->Owner().layer = Manager::DEFAULT_DP_LAYER;
    // Black adds no colour but halves what comes through, so the white left in the result tells
    // how many layers were drawn.
    for (int i = 1; i < 5; ++i) Card(Color::Black.WithAlpha(0.5f), {0, 0, i});
    // Of five plates, a count of 9 still draws three: 1/2 red + 1/8 white = 0.625, and 0.125 in
    // the other channels. With one layer, half the white stays. With none, the plates are missing
    // altogether.
    const std::pair<int, Color> cases[] = {
        {9, {0.625f, 0.125f, 0.125f, 1}}, {1, {1, 0.5f, 0.5f, 1}}, {0, Color::White}};
    for (const auto& [count, expected] : cases) {
        layers = count;
        EXPECT_THAT(At(Frame(), {}), IsColor(expected)) << count;
    }
}

TEST_F(Peeling, CostsNoMemoryWithoutClearBricksAndLeavesNoTraceOfThem) {
    Card(Blue, {-1, 0, 0}, {}, 1);
    Frame();
    EXPECT_FALSE(Targets().DpLayer[0]->HasMemory());
    EXPECT_FALSE(Targets().ShadowMap->HasMemory());

    const auto plate = Card(Red.WithAlpha(0.5f), {2, 0, 0}, {}, 1);
    // This frame fills the layer targets with the plate at its first place, so that there is
    // something a later frame could wrongly keep.
    Frame();
    plate->GetTransform().SetPosition({-1, 0, -1});
    const Image picture = Frame();
    EXPECT_THAT(At(picture, {2, 0, 0}), IsColor(Color::White));
    // The plate now stands before the blue card: half red over half blue.
    EXPECT_THAT(At(picture, {-1, 0, 0}), IsColor({0.5f, 0, 0.5f, 1}));
}

TEST_F(Peeling, OcclusionDarkensACreaseAndLeavesFlatFacesAlone) {
    constexpr Color grey{0.7f, 0.7f, 0.7f, 1};
    // Both cards follow z = -|x| and meet at x = 0, which makes the crease.
    Card(grey, {-1.414f, 0, -1.414f}, {0, -45, 0});
    Card(grey, {1.414f, 0, -1.414f}, {0, 45, 0});
    occlusion = true;
    // Perspective depth is not linear and orthographic depth is, so occlusion has to come out
    // right from both.
    for (const bool orthographic : {false, true}) {
        eye->orthographic = orthographic;
        eye->orthographicSize = 3;
        const Image picture = Frame();
        // Plain grey would read about 0.7 * 255 = 179 here, so a value below 155 is clear
        // darkening.
        EXPECT_LT(At(picture, {0.03f, 0, 0}).r, 155);
        for (const float x : {-2.2f, -1.0f, 0.9f, 2.0f})
            EXPECT_THAT(At(picture, {x, 0.5f, -std::abs(x)}), IsColor(grey, 1)) << x;
        EXPECT_THAT(At(picture, {0, 2.5f, 0}), IsColor(Color::White, 0));
    }
}

TEST_F(Peeling, TheFinalCopySmoothsASlantedEdge) {
    Card(Color::Black, {}, {0, 0, 10});
    const Image picture = Frame();
    // Along a smooth edge the amount of black in a column changes by the same slope from each column to the next.
    const auto blackIn = [&](int x) {
        float sum = 0;
        // Counts the black in a column, with a partly covered pixel adding its fraction.
        for (int y = 120; y < 240; ++y) sum += 1 - picture.At(x, y).ToColor().r;
        return sum;
    };
    // The slope is tan(10°), about 0.18 pixels a column. A hard edge would move by 0 or 1 whole
    // pixel, and a step of 1 misses the slope by 0.82, far more than the 0.3 allowed.
    for (int x = 130; x < 170; ++x) EXPECT_NEAR(blackIn(x + 1) - blackIn(x), std::tan(10 * DegToRad), 0.3f) << x;
}

TEST_F(Peeling, AMarkedMaterialShowsOnlyOverTheCardWithItsMark) {
    for (const float side : {-1.0f, 1.0f}) {
        const auto card = Card(Blue, {side * 1.5f, 0, 2}, {}, 2);
        // The left card gets the figure's own mark, 0.5, and the right one a different mark.
        card->SharedMaterial()->SetFloat("_Mark", side < 0 ? 0.5f : 1);
        card->Owner().layer = Manager::EOP_BACKGROUND_LAYER;
    }
    const auto figure = Card(Red, {}, {}, 9)->SharedMaterial();
    figure->SetFloat("_Mark", 0.5f);
    figure->EnableKeyword("USE_CLIP");
    camera->frame = [this] {
        // The order matters: the marks are drawn into the mask first, then the mask is published
        // as a global texture, and only then do the figure passes run and clip against it.
        eye->cullingMask = Manager::EOP_BACKGROUND_LAYER.Bit();
        eye->SetTargetBuffers({Targets().Mask});
        eye->RenderWithShader(*Shader::Find("Unlit/UnlitTextureWriteMaskId"));
        ShaderGlobals().SetTexture("_MarkTex", Targets().Mask);
        camera->RunFigurePasses(false);
    };
    const Image picture = Frame();
    EXPECT_THAT(At(picture, {-1.5f, 0, 2}), IsColor(Red));
    EXPECT_THAT(At(picture, {1.5f, 0, 2}), IsColor(Color::White));
    EXPECT_THAT(At(picture, {0, 2, 0}), IsColor(Color::White));
}

TEST_F(Stage, ShowsEveryFamilyThroughTheWholePipeline) {
    Screen().width = 1280;
    Screen().height = 720;
    const auto camera = AddCamera<ScriptedCamera>({22, 0, 0});
    camera->overlayColor = Color::FromHex(0x8fc4ee);
    camera->frame = [&] { camera->RunFigurePasses(true); };
    constexpr std::uint32_t colors[] = {0xe5293a, 0x2c2d33, 0xe9edf2, 0xb4bac4, 0x7c8088,
                                        0xff62c0, 0xf4eefa, 0x5c8fdb, 0xf5be3c};
    for (int i = 0; i < 9; ++i) {
        // Five go in the upper row at x = -4 to 4 and four in the lower row at x = -4 to 2, which
        // leaves the place at x = 4 for the clear brick and sphere.
        const Vector3 place(float(i % 5) * 2 - 4, i < 5 ? 0.9f : -1.9f, 0);
        Brick(Color::FromHex(colors[i]), place, {1.6f, 0.64f, 0.8f}, ShaderFamilies[i])
            ->GetTransform()
            .SetEulerAngles({0, 25, 0});
        Place(Primitives::Sphere(48), Plastic(Color::FromHex(colors[i]), ShaderFamilies[i]),
              place + Vector3(0, 0.9f, 0), {}, Manager::OPAQUE_LAYER);
    }
    Brick(Color::FromHex(0x3cc8ff, 0.45f), {4, -1.9f, 0}, {1.6f, 0.64f, 0.8f})
        ->GetTransform()
        .SetEulerAngles({0, 25, 0});
    Place(Primitives::Sphere(48), Plastic(Color::FromHex(0xff2e48, 0.5f)), {4, -1.2f, 0}, {},
          Manager::TRANSPARENT_LAYER);
    const Image sheet = Frame();
    KeepPicture("pipeline_families", sheet);

    const Color32 plastic = At(sheet, {-4, 1.8f, 0}), glass = At(sheet, {4, -1.1f, 0});
    EXPECT_GT(plastic.r, 3 * plastic.b) << "solid red plastic keeps its colour";
    // Both reds hold little blue themselves (0x3a and 0x48), so the extra must come from the sky,
    // whose blue is 0xee.
    EXPECT_GT(glass.b, plastic.b + 30) << "the sky shows through clear red plastic";
    EXPECT_GT(glass.r, glass.b);
}

}  // namespace
}  // namespace PLIX::ZoruvARO
