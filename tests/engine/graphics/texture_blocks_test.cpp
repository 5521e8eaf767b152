#include "engine/graphics/texture_blocks.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/texture.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Kiro {
namespace {

using namespace Testing;
using CompressedTextures = EngineTest;

constexpr auto Dxt1 = TextureFormat::Dxt1, Dxt5 = TextureFormat::Dxt5, Astc = TextureFormat::Astc4x4;

TEST(BlockFormats, AreChosenByWhatTheDeviceOffers) {
    struct Case {
        const char* device;
        const char* extensions;
        std::optional<TextureFormat> opaque, clear;
    };
    const Case cases[] = {
        {"desktop GPU", "GL_EXT_texture_compression_rgtc GL_EXT_texture_compression_s3tc GL_EXT_texture_sRGB", Dxt1,
         Dxt5},
        {"software rasteriser",
         "GL_EXT_texture_compression_s3tc GL_EXT_texture_compression_bptc "
         "GL_KHR_texture_compression_astc_ldr GL_OES_compressed_ETC1_RGB8_texture",
         Dxt1, Dxt5},
        {"S3TC named by its formats", "GL_EXT_texture_compression_dxt1 GL_ANGLE_texture_compression_dxt5", Dxt1, Dxt5},
        {"phone with ASTC", "GL_OES_compressed_ETC1_RGB8_texture GL_KHR_texture_compression_astc_ldr", Astc, Astc},
        {"phone with the OES name of ASTC", "GL_OES_texture_compression_astc", Astc, Astc},
        {"phone with ETC alone", "GL_OES_compressed_ETC1_RGB8_texture GL_EXT_texture_format_BGRA8888", {}, {}},
        {"DXT1 without a format for alpha", "GL_EXT_texture_compression_dxt1", {}, {}},
        {"a longer name that starts alike", "GL_EXT_texture_compression_s3tc_srgb", {}, {}},
        {"nothing", "", {}, {}},
    };
    for (const Case& device : cases) {
        const BlockSupport offered = BlockSupport::FromExtensions(device.extensions);
        EXPECT_EQ(ChooseBlockFormat(offered, false), device.opaque) << device.device;
        EXPECT_EQ(ChooseBlockFormat(offered, true), device.clear) << device.device;
    }
}

/// A picture with smooth and sharp changes, clear and half-clear parts, of a size that is not a multiple of four.
Image TestCard(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool stripe = (x / 5) % 2 == 0;
            const auto alpha = std::uint8_t(x < width / 4 ? 0 : y < height / 2 ? 255 : 128);
            image.At(x, y) = {std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height),
                              std::uint8_t(stripe ? 220 : 30), alpha};
        }
    }
    image.BleedColors();
    return image;
}

TEST(BlockFormats, EncodeEveryLevelAndDecodeCloseToTheSource) {
    const Image card = TestCard(37, 22);
    for (const TextureFormat format : {Dxt1, Dxt5, Astc}) {
        const Blocks blocks = EncodeBlocks(card, format, true);
        ASSERT_EQ(blocks.levels.size(), 6u) << int(format);  // 37 x 22 down to 1 x 1.
        EXPECT_EQ(blocks.levels[1].width, 18);
        EXPECT_EQ(blocks.levels[1].height, 11);
        EXPECT_EQ(blocks.levels.back().width, 1);
        for (const BlockLevel& level : blocks.levels) {
            EXPECT_EQ(level.data.size(), BlockBytes(format, level.width, level.height)) << int(format);
        }
        const Image decoded = DecodeBlocks(blocks.levels[0], format);
        ASSERT_EQ(decoded.Width(), 37);
        int worst = 0;
        for (int y = 0; y < card.Height(); ++y) {
            for (int x = 0; x < card.Width(); ++x) {
                const Color32 a = card.At(x, y), b = decoded.At(x, y);
                const int alphaError = std::abs(a.a - b.a);
                if (format == Dxt1) {
                    EXPECT_EQ(b.a, 255);
                } else {
                    worst = std::max(worst, alphaError);
                }
                // Only visible colours count; DXT1 shows them all.
                if (a.a > 0 || format == Dxt1) {
                    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                }
            }
        }
        // The stripes change by 190 between pixels: a block holds two of its colours well and blends the rest.
        EXPECT_LT(worst, 64) << int(format);
    }
    EXPECT_THROW(EncodeBlocks(card, TextureFormat::Rgba32, false), std::invalid_argument);
    const Blocks single = EncodeBlocks(card, Dxt5, false);
    EXPECT_EQ(single.levels.size(), 1u);
    EXPECT_EQ(single.Size(), 10u * 6 * 16);
}

TEST(BlockFormats, KeepClearAndOpaqueExactlyWhereAPictureHasOnlyThose) {
    // Cut-outs: every pixel is fully clear or fully opaque. Their edges must stay where they were.
    Image cutOut(16, 16, {200, 30, 30, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x - 7) * (x - 7) + (y - 9) * (y - 9) > 30) cutOut.At(x, y).a = 0;
        }
    }
    cutOut.BleedColors();
    for (const TextureFormat format : {Dxt5, Astc}) {
        const Image decoded = DecodeBlocks(EncodeBlocks(cutOut, format, false).levels[0], format);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(decoded.Pixels()[i].a, cutOut.Pixels()[i].a) << int(format) << i;
    }
}

TEST_F(CompressedTextures, DrawAsTheirBlocksDecodeWithEveryLevel) {
    const auto drawn = [](const std::shared_ptr<Texture>& texture, int width, int height) {
        const auto target = std::make_shared<RenderTarget>(width, height);
        Graphics::Blit(texture, target);
        return Graphics::ReadPixels(target);
    };
    const Image card = TestCard(40, 24);
    for (const TextureFormat format : {Dxt1, Dxt5, Astc}) {
        const Blocks blocks = EncodeBlocks(card, format, true);
        const auto texture = std::make_shared<Texture>(blocks);
        EXPECT_EQ(texture->Format(), format);
        EXPECT_TRUE(texture->IsCompressed());
        EXPECT_FALSE(texture->IsReadable());
        const Image onGpu = drawn(texture, 40, 24);
        EXPECT_EQ(texture->GpuBytes(), blocks.Size());
        const Image expected = DecodeBlocks(blocks.levels[0], format);
        for (int i = 0; i < 40 * 24; ++i) {
            // Drawn with alpha multiplied in, which rounds.
            const Color32 want = expected.Pixels()[i];
            if (want.a == 255) EXPECT_THAT(onGpu.Pixels()[i], IsNearColor(want, 3)) << int(format) << ' ' << i;
        }
        // A quarter of the size reads the third level: trilinear filtering needs every level there.
        texture->filterMode = FilterMode::Trilinear;
        const Image small = drawn(texture, 10, 6);
        const Image level2 = DecodeBlocks(blocks.levels[2], format);
        EXPECT_THAT(small.At(7, 1), IsNearColor(level2.At(7, 1), 12)) << int(format);
    }
}

TEST_F(CompressedTextures, AreEncodedOnAWorkerAndReadAsTheyWereGiven) {
    const auto format = ChooseBlockFormat(Texture::OfferedBlocks(), true);
    ASSERT_TRUE(format) << "The test context offers S3TC";
    const Image card = TestCard(32, 16);

    // With a file: the pixels come from the file, exactly, after the GPU has its blocks.
    const auto fromFile = Texture::Decode(card.EncodePng(), "card");
    fromFile->Compress();
    EXPECT_FALSE(fromFile->IsCompressed()) << "only once the worker is done";
    TakeWorkersResults();
    EXPECT_EQ(fromFile->Format(), *format);
    EXPECT_EQ(fromFile->Channels(), TextureFormat::Rgba32);
    EXPECT_FALSE(fromFile->HoldsPixels());
    EXPECT_TRUE(fromFile->IsReadable());
    EXPECT_EQ(fromFile->GetImage(), card);

    // Without: the blocks take the pixels' place, and read as they decode.
    const auto made = std::make_shared<Texture>(card, TextureFormat::Rgba32, false);
    made->Compress();
    TakeWorkersResults();
    EXPECT_FALSE(made->IsReadable());
    ASSERT_TRUE(made->RawData());
    EXPECT_EQ(made->RawData()->levels.size(), 1u);
    EXPECT_EQ(made->GetImage(), DecodeBlocks(made->RawData()->levels[0], *format));

    // Without, but asked to keep them: a file of its own gives them back exactly, and the blocks stand in their place.
    const auto snapshot = std::make_shared<Texture>(card, TextureFormat::Rgba32, false);
    snapshot->CompressKeepingPixels();
    TakeWorkersResults();
    EXPECT_EQ(snapshot->Format(), *format);
    EXPECT_FALSE(snapshot->HoldsPixels());
    EXPECT_TRUE(snapshot->IsReadable());
    EXPECT_EQ(snapshot->GetImage(), card);

    // Changed pixels are drawn as they are.
    made->SetImage(card);
    EXPECT_FALSE(made->IsCompressed());
    EXPECT_EQ(made->Format(), TextureFormat::Rgba32);
    EXPECT_TRUE(made->IsReadable());

    // The glyph atlas and the like stay as they are.
    const auto mask = std::make_shared<Texture>(Image(8, 8), TextureFormat::Alpha8, false);
    mask->Compress();
    TakeWorkersResults();
    EXPECT_FALSE(mask->IsCompressed());
}

TEST_F(CompressedTextures, ComeBackAfterLeavingTheGpuWithoutBeingEncodedOnTheMainThread) {
    const Image card = TestCard(64, 64);
    const auto texture = Texture::DecodeLater(card.EncodePng(), "card", true);
    TakeWorkersResults();
    ASSERT_TRUE(texture->IsCompressed());
    const auto target = std::make_shared<RenderTarget>(64, 64);
    Graphics::Blit(texture, target);
    const Image first = Graphics::ReadPixels(target);
    const std::size_t bytes = texture->GpuBytes();
    // 16 x 16 blocks, then 8 x 8, 4 x 4, 2 x 2, and one each for the levels of 4, 2 and 1 pixels.
    const std::size_t perBlock = texture->Format() == TextureFormat::Dxt1 ? 8 : 16;
    EXPECT_EQ(bytes, (256 + 64 + 16 + 4 + 3) * perBlock);

    // Long undrawn, it leaves the GPU; drawn again after a worker has decoded and encoded it ahead, it takes the
    // blocks the worker made.
    texture->LeaveGpuSoon();
    Step(3);
    ASSERT_FALSE(texture->IsOnGpu());
    texture->DecodeAhead();
    TakeWorkersResults();
    Graphics::Blit(texture, target);
    EXPECT_EQ(Graphics::ReadPixels(target), first);
    EXPECT_EQ(texture->GpuBytes(), bytes);

    // Drawn at once instead, it is drawn as it is while a worker encodes it, and as blocks from then on.
    texture->LeaveGpuSoon();
    Step(3);
    ASSERT_FALSE(texture->IsOnGpu());
    Graphics::Blit(texture, target);
    EXPECT_EQ(texture->GpuBytes(), (4096 + 1024 + 256 + 64 + 16 + 4 + 1) * 4);
    TakeWorkersResults();
    Graphics::Blit(texture, target);
    EXPECT_EQ(texture->GpuBytes(), bytes);
    EXPECT_EQ(Graphics::ReadPixels(target), first);
}

TEST_F(CompressedTextures, LetGoOfBlocksThatAreNotDrawnSoonAndAreEncodedAgainWhenDrawnAfterAll) {
    const Image card = TestCard(64, 64);
    const auto shown = Texture::DecodeLater(card.EncodePng(), "shown", true);
    const auto popup = Texture::DecodeLater(card.EncodePng(), "popup", true);
    TakeWorkersResults();
    ASSERT_TRUE(popup->RawData());
    const auto target = std::make_shared<RenderTarget>(64, 64);
    Graphics::Blit(shown, target);
    const Image fromBlocks = Graphics::ReadPixels(target);
    const std::size_t blockBytes = shown->GpuBytes();

    // Kept while a screen that is being built may still draw it; once the screen is at rest, its file gives them
    // again, and it is still a compressed picture. Without word of that, they go a while later.
    Step(3);
    EXPECT_TRUE(popup->RawData());
    const auto panel = Texture::DecodeLater(card.EncodePng(), "panel", true);
    TakeWorkersResults();
    Texture::LetGoOfUndrawn();
    EXPECT_FALSE(popup->RawData());
    EXPECT_TRUE(panel->RawData()) << "just made: the frame may still draw it";
    ASSERT_TRUE(StepUntil([&] { return !panel->RawData(); }));
    EXPECT_FALSE(popup->HoldsPixels());
    EXPECT_TRUE(popup->IsCompressed());
    EXPECT_EQ(popup->GetImage(), card);

    // Drawn after all, it is drawn as it is while a worker encodes it again, and from the same blocks from then on.
    Graphics::Blit(popup, target);
    EXPECT_EQ(popup->GpuBytes(), (4096 + 1024 + 256 + 64 + 16 + 4 + 1) * 4u);
    TakeWorkersResults();
    Graphics::Blit(popup, target);
    EXPECT_EQ(popup->GpuBytes(), blockBytes);
    EXPECT_EQ(Graphics::ReadPixels(target), fromBlocks);

    // Where frames are drawn only when a picture is asked for, nothing is left undrawn, and the blocks stay: the
    // picture looks the same whenever it is asked for.
    const auto unasked = Texture::DecodeLater(card.EncodePng(), "unasked", true);
    TakeWorkersResults();
    Graphics::SetDrawsEveryFrame(false);
    Step(100);
    Graphics::SetDrawsEveryFrame(true);
    EXPECT_TRUE(unasked->RawData());
}

}  // namespace
}  // namespace Kiro
