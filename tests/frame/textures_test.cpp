/*
 * Checks how textures are measured, cropped, scaled, tinted, copied and compressed, and how
 * devices are sorted into tiers. Pictures are drawn pixel by pixel with known clear margins, so
 * the expected paddings and sizes can be worked out by hand. Compression finishes on worker
 * threads, so tests collect the workers' results before they look at a compressed texture. A
 * texture may lose its readable pixels this way, and the same measurements must then come from its
 * blocks.
 */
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
    // Alpha 1 of 255 is the faintest that is not clear, so the tests also fix the threshold for
    // being visible.
    for (const Vector2Int& dot : dots) image.At(dot.x, dot.y) = {9, 9, 9, 1};
    return std::make_shared<Texture>(image);
}

Vector2Int SizeOf(const std::shared_ptr<Texture>& texture) { return {texture->Width(), texture->Height()}; }

TEST_F(Textures, AreCutDownToWhatIsVisible) {
    Rect info;
    // The order is left, bottom, right, top: for a dot at (2, 3) in a side of 10, right is 10 - 1
    // - 2 = 7 and top is 10 - 1 - 3 = 6.
    EXPECT_EQ(Texture2DExtensions::GetPadding(*WithDots(10, {{2, 3}}), 0), Vector4(2, 3, 7, 6));
    EXPECT_EQ(Texture2DExtensions::CreateSpriteAndBoundsData(WithDots(10, {{2, 3}}), info).rect, (Rect{2, 3, 1, 1}));
    // The position is the dot's centre measured from the texture's centre: 2.5 - 5 = -2.5 and 3.5
    // - 5 = -1.5.
    EXPECT_EQ(info, (Rect{-2.5f, -1.5f, 1, 1}));
    // The dots span 10 by 5 pixels, and a margin of 3 on both sides makes 16 by 11. TrimImage
    // below adds no margin.
    EXPECT_EQ(SizeOf(Texture2DExtensions::CreateCroppedTexture(*WithDots(30, {{10, 5}, {19, 9}}))), Vector2Int(16, 11));
    EXPECT_EQ(SizeOf(Utils::TrimImage(WithDots(10, {{3, 4}, {6, 8}}))), Vector2Int(4, 5));

    const auto blank = WithDots(7, {});
    // With nothing visible, cropping returns null, while trimming hands back the very same
    // texture.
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
    // Pixel i reads the source at i * 2 / 4, so at 0, 0.5, 1 and 1.5; the last lies past the final
    // pixel and is held at the edge.
    EXPECT_THAT(Utils::ScaleTexture(*texture, 4, 1)->GetImage().Pixels(),
                testing::ElementsAre(IsColor(Color::Black), IsColor({0.5f, 0.5f, 0.5f, 1}), IsColor(Color::White),
                                     IsColor(Color::White)));

    const auto tint = Material::Create("Unlit/Texture");
    tint->SetMainColor({1, 0.5f, 0, 0.5f});
    const auto tinted = Utils::BlitTextureWithColor(texture, *tint);
    // The tint's alpha of 0.5 does not reach the result, which stays opaque.
    EXPECT_THAT(tinted->GetImage().Pixels(), testing::ElementsAre(IsColor(Color::Black), IsColor({1, 0.5f, 0, 1})));
    EXPECT_FALSE(Texture2DExtensions::HasAlpha(*tinted));
    // The copy has a format with an alpha channel, and that alone counts, although its pixels are
    // opaque.
    EXPECT_TRUE(Texture2DExtensions::HasAlpha(*Utils::CopyTexture(*tinted)));
}

TEST_F(Textures, HaveAlphaByTheirFormat) {
    // Every pixel is opaque, so a positive answer can only come from the format.
    const Image pixels(8, 8, {10, 20, 30, 255});
    const auto withFormat = [&](TextureFormat format) {
        return IsBlockFormat(format) ? std::make_shared<Texture>(EncodeBlocks(pixels, format, false))
                                     : std::make_shared<Texture>(pixels, format, false);
    };
    using enum TextureFormat;
    for (const auto [format, hasAlpha] :
         {std::pair{Rgba32, true}, {Alpha8, true}, {Dxt5, true}, {Rgb24, false}, {Dxt1, false}, {Astc4x4, false}}) {
        EXPECT_EQ(Texture2DExtensions::HasAlpha(*withFormat(format)), hasAlpha) << int(format);
    }
}

/// A picture with clear margins of 5, 2, 7 and 4 pixels (left, bottom, right, top), which fall across its blocks.
Image Framed() {
    Image image(24, 16);
    // Visible are x from 5 to 16 and y from 2 to 11, which is 12 by 10 pixels. The colours change
    // along both axes, so a shifted or flipped read shows up, and the largest values, 160 and 165,
    // still fit a byte.
    for (int y = 2; y < 12; ++y) {
        for (int x = 5; x < 17; ++x) image.At(x, y) = {std::uint8_t(x * 10), std::uint8_t(y * 15), 90, 255};
    }
    // A partly clear corner checks that such a pixel still counts as visible and keeps its alpha.
    image.At(5, 2).a = 70;
    return image;
}

TEST_F(Textures, AreReadAsTheyWereWhenCompressed) {
    const Image framed = Framed();
    const auto fromFile = Texture::Decode(framed.EncodePng(), "framed");
    const auto made = std::make_shared<Texture>(framed, TextureFormat::Rgba32, false);
    for (const auto& texture : {fromFile, made}) {
        texture->Compress();
        // The compressed state can be relied on only once the workers' results have been
        // collected.
        TakeWorkersResults();
        ASSERT_TRUE(texture->IsCompressed());
        const Vector4 padding = Texture2DExtensions::GetPadding(*texture, 0);
        EXPECT_EQ(padding, Vector4(5, 2, 7, 4));
        // The second argument is taken off each margin, but not below zero: 5, 2, 7, 4 become 2,
        // 0, 4, 1.
        EXPECT_EQ(Texture2DExtensions::GetPadding(*texture, 3), Vector4(2, 0, 4, 1));
        // Three pixels around what is visible, as far as there are.
        EXPECT_EQ(SizeOf(Texture2DExtensions::CreateCroppedTexture(*texture)), Vector2Int(3 + 12 + 3, 2 + 10 + 3));
        Rect info;
        EXPECT_EQ(Texture2DExtensions::CreateSpriteAndBoundsData(texture, info).rect, (Rect{5, 2, 12, 10}));

        // A copy reads as the source does: by its pixels where it can, else by its raw blocks, which it keeps.
        const auto copy = Utils::CopyTexture(*texture);
        EXPECT_EQ(copy->Width(), 24);
        EXPECT_EQ(copy->GetImage(), texture->GetImage());
        EXPECT_EQ(copy->Format(), texture->IsReadable() ? TextureFormat::Rgba32 : texture->Format());
        EXPECT_EQ(copy->HasMipMaps(), false);
    }
    // The texture from a file still gives its exact pixels. The one made from an image gives them
    // up, so it is decoded from its blocks and matches only within a tolerance.
    EXPECT_EQ(fromFile->GetImage(), framed);
    EXPECT_FALSE(made->IsReadable());
    EXPECT_THAT(made->GetImage().At(10, 6), IsNearColor(framed.At(10, 6), 8));
}

TEST_F(Textures, AScaledTextureIsCompressed) {
    const auto source = Texture::Decode(Framed().EncodePng());
    const auto scaled = Utils::ScaleTexture(*source, 12, 8);
    // The two functions share a name, but only the one in Utils compresses its result.
    const auto uncompressed = Texture2DExtensions::ScaleTexture(*source, 12, 8);
    TakeWorkersResults();
    EXPECT_TRUE(scaled->IsCompressed());
    // Channels() still tells the uncompressed layout, although the texture now holds blocks.
    EXPECT_EQ(scaled->Channels(), TextureFormat::Rgba32);
    EXPECT_FALSE(scaled->HasMipMaps());
    EXPECT_FALSE(uncompressed->IsCompressed());
    EXPECT_EQ(Texture2DExtensions::GetPadding(*scaled, 0), Texture2DExtensions::GetPadding(*uncompressed, 0));
}

TEST_F(Textures, AColourIsBroughtToAGreyValueWithoutLosingItsHue) {
    for (const float wanted : {0.1f, 0.5f, 0.9f}) {
        const Color color = Utils::AdjustForAbsorbance({1, 0.5f, 0, 1}, wanted);
        EXPECT_NEAR(Utils::GreyScale(color.r, color.g, color.b), wanted, 1e-4f);
        // Strict order rules out clipping: at 0.9, simply scaling up would push red and green into
        // the same limit.
        EXPECT_TRUE(color.r > color.g && color.g > color.b);
    }
    // A grey input has no hue to preserve, so it becomes the wanted value itself.
    EXPECT_EQ(Utils::AdjustForAbsorbance({0.3f, 0.3f, 0.3f, 1}, 0.6f), (Color{0.6f, 0.6f, 0.6f, 1}));
}

TEST_F(Devices, AreJudgedByMemoryAndGraphics) {
    Device().memoryMegabytes = 1535;
    EXPECT_TRUE(DeviceUtils::IsLowTierDevice());
    Device().memoryMegabytes = 1537;
    EXPECT_FALSE(DeviceUtils::IsLowTierDevice());
    // Missing graphics support is enough for the low tier, although the memory is still above the
    // limit.
    kept.Set(Graphics::Facts().supportsFloatTargets, false);
    EXPECT_TRUE(DeviceUtils::IsLowTierDevice());
    // This equals 160 pixels per inch, at 2.54 centimetres to the inch.
    EXPECT_FLOAT_EQ(DeviceUtils::ScreenPixelsPerCm(), 62.992126f);
}

}  // namespace
}  // namespace PLIX
