#include <gtest/gtest.h>

#include "assets/download_test.h"
#include "avatar/catalogue/face_item_draft.h"
#include "engine/bundles/bundle.h"
#include "engine/core/live_count.h"
#include "engine/graphics/texture.h"
#include "frame/errors.h"
#include "support/crafted_pictures.h"
#include "support/test_bundles.h"

namespace PLIX::ZadaviVIZ {
namespace {

using Kiro::LiveCount;
using Kiro::LiveKind;

int DecodedFrames() { return LiveCount(LiveKind::Texture); }

TEST(ExpressionFrames, AFaceMakesItsFramesOnlyWhileSomeoneHoldsThem) {
    const Kiro::Bytes png = Testing::MakePng();
    const auto bundle = Kiro::Bundle::FromMemory(Testing::MakeZip(
        {{"smile.2.png", png}, {"blink.0.png", png}, {"smile.1.png", png}, {"blink.1.png", png}, {"wink.1.png", "?"}}));
    const int before = DecodedFrames();
    const ExpressionFrames frames = ExpressionFrames::ReadExpressions(bundle);
    EXPECT_FALSE(frames.IsEmpty());
    EXPECT_EQ(DecodedFrames(), before);

    {
        // The damaged picture is left out, and its expression with it.
        const ExpressionFrames worn = frames.Decoded();
        EXPECT_EQ(DecodedFrames(), before + 4);
        EXPECT_EQ(worn.Neutral()->name, "blink.0");
        EXPECT_EQ(worn.Neutral()->GetImage().Width(), 2);
        ASSERT_EQ(worn.Of("smile").size(), 2u);
        EXPECT_EQ(worn.Of("smile")[1]->name, "smile.2");
        EXPECT_TRUE(worn.Of("wink").empty());
        EXPECT_TRUE(frames.Of("wink").empty());

        // A second figure with the same face shares its frames.
        EXPECT_EQ(frames.Decoded().Of("blink"), worn.Of("blink"));
        EXPECT_EQ(frames.Neutral(), worn.Neutral());
        EXPECT_EQ(DecodedFrames(), before + 4);
    }
    EXPECT_EQ(DecodedFrames(), before);
    EXPECT_EQ(frames.Of("smile").size(), 2u);
}

TEST(ExpressionFrames, FramesGivenDecodedStayHeld) {
    const auto frame = [](const char* name) {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->name = name;
        return texture;
    };
    const ExpressionFrames frames = ExpressionFrames::ReadExpressions({frame("blink.1"), frame("blink.0")});
    const int held = DecodedFrames();
    EXPECT_EQ(frames.Neutral()->name, "blink.0");
    EXPECT_EQ(frames.Decoded().Of("blink"), frames.Of("blink"));
    EXPECT_EQ(DecodedFrames(), held);
    EXPECT_THROW(ExpressionFrames::ReadExpressions({frame("blink")}), FormatError);
}

using FaceDownload = ZoruvARO::DownloadTest;

TEST_F(FaceDownload, AFaceWithADamagedFrameFailsAndASoundOneStaysCompressed) {
    const auto face = [&](const Kiro::Bytes& frame) {
        const std::string address = server.Serve("/face", Testing::MakeZip({{"blink.0.png", Testing::NoisyPng(16)},
                                                                            {"smile.1.png", frame},
                                                                            {"recipe.xml", "<ExpressionRecipe/>"}}));
        return std::make_shared<FacialExpressionAsset>(AssetArgs{.ID = "face", .FullUrl = address}, nullptr);
    };
    for (const Kiro::Bytes& frame : {Testing::DamagedPng(16), Testing::LyingPng(8192, 8192)}) {
        const auto damaged = face(frame);
        EXPECT_EQ(Load(damaged), EntityStatus::FailedData);
        EXPECT_TRUE(damaged->AnimationFrames.IsEmpty());
    }
    const int before = DecodedFrames();
    const auto sound = face(Testing::NoisyPng(16));
    ASSERT_EQ(Load(sound), EntityStatus::Complete);
    EXPECT_EQ(DecodedFrames(), before) << "judged, but kept compressed until worn";
    EXPECT_EQ(sound->AnimationFrames.Decoded().Of("smile").size(), 1u);
}

}  // namespace
}  // namespace PLIX::ZadaviVIZ
