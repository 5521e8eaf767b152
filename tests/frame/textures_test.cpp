#include "frame/rendering/textures.h"

#include "engine/graphics/context.h"
#include "frame/errors.h"
#include "frame/rendering/device_utils.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace PLIX {
namespace {

using namespace Testing;
using Textures = EngineTest;
using Devices = EngineTest;

std::shared_ptr<Texture> WithDots(int side, std::initializer_list<Vector2Int> dots) {
    Image image(side, side);
    for (const Vector2Int& dot : dots) image.At(dot.x, dot.y) = {9, 9, 9, 1};
    return std::make_shared<Texture>(image);
}

Vector2Int SizeOf(const std::shared_ptr<Texture>& texture) { return {texture->Width(), texture->Height()}; }

TEST_F(Textures, AreCutDownToWhatIsVisible) {
    Rect info;
    EXPECT_EQ(Texture2DExtensions::GetPadding(*WithDots(10, {{2, 3}}), 0), Vector4(2, 3, 7, 6));
    EXPECT_EQ(Texture2DExtensions::CreateSpriteAndBoundsData(WithDots(10, {{2, 3}}), info).rect, (Rect{2, 3, 1, 1}));
    EXPECT_EQ(info, (Rect{-2.5f, -1.5f, 1, 1}));
    EXPECT_EQ(SizeOf(Texture2DExtensions::CreateCroppedTexture(*WithDots(30, {{10, 5}, {19, 9}}))), Vector2Int(16, 11));
    EXPECT_EQ(SizeOf(Utils::TrimImage(WithDots(10, {{3, 4}, {6, 8}}))), Vector2Int(4, 5));

    const auto blank = WithDots(7, {});
    EXPECT_EQ(Texture2DExtensions::CreateCroppedTexture(*blank), nullptr);
    EXPECT_EQ(Utils::TrimImage(blank), blank);
}

TEST_F(Textures, AreLoadedScaledAndTinted) {
    Image ramp(2, 1, {0, 0, 0, 255});
    ramp.At(1, 0) = {255, 255, 255, 255};
    Files::Replace(dataFolder.Path() / "ramp.png", ramp.EncodePng());
    const auto texture = Utils::LoadTextureFromImage(dataFolder.Path() / "ramp.png");
    EXPECT_EQ(texture->name, "ramp.png");
    EXPECT_THROW(Utils::LoadTextureFromImage(dataFolder.Path() / "missing.png"), FileNotFoundError);
    EXPECT_THAT(Utils::ScaleTexture(*texture, 4, 1)->GetImage().Pixels(),
                testing::ElementsAre(IsColor(Color::Black), IsColor({0.5f, 0.5f, 0.5f, 1}), IsColor(Color::White),
                                     IsColor(Color::White)));

    const auto tint = Material::Create("Unlit/Texture");
    tint->SetMainColor({1, 0.5f, 0, 0.5f});
    const auto tinted = Utils::BlitTextureWithColor(texture, *tint);
    EXPECT_THAT(tinted->GetImage().Pixels(), testing::ElementsAre(IsColor(Color::Black), IsColor({1, 0.5f, 0, 1})));
    EXPECT_FALSE(Texture2DExtensions::HasAlpha(*tinted));
    EXPECT_TRUE(Texture2DExtensions::HasAlpha(*Utils::CopyTexture(*tinted)));
}

TEST_F(Textures, AColourIsBroughtToAGreyValueWithoutLosingItsHue) {
    for (const float wanted : {0.1f, 0.5f, 0.9f}) {
        const Color color = Utils::AdjustForAbsorbance({1, 0.5f, 0, 1}, wanted);
        EXPECT_NEAR(Utils::GreyScale(color.r, color.g, color.b), wanted, 1e-4f);
        EXPECT_TRUE(color.r > color.g && color.g > color.b);
    }
    EXPECT_EQ(Utils::AdjustForAbsorbance({0.3f, 0.3f, 0.3f, 1}, 0.6f), (Color{0.6f, 0.6f, 0.6f, 1}));
}

TEST_F(Devices, AreJudgedByMemoryAndGraphics) {
    Device().memoryMegabytes = 1535;
    EXPECT_TRUE(DeviceUtils::IsLowTierDevice());
    Device().memoryMegabytes = 1537;
    EXPECT_FALSE(DeviceUtils::IsLowTierDevice());
    Graphics::Facts().supportsFloatTargets = false;
    EXPECT_TRUE(DeviceUtils::IsLowTierDevice());
    EXPECT_FLOAT_EQ(DeviceUtils::ScreenPixelsPerCm(), 62.992126f);
}

}  // namespace
}  // namespace PLIX
