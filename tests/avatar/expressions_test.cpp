/*
 * Checks what a face's pictures and a cape's model cost to load and to hold. The first tests build
 * ExpressionFrames in memory and follow the number of live textures as decoded sets come and go.
 * The later ones download zip archives from a test server, some with damaged or oversized entries,
 * and look at the resulting status, the bundle cache, the requests made and the peak of memory.
 * Counts are compared with one taken shortly before, so whatever else is alive cancels out.
 */
#include <gtest/gtest.h>

#include "assets/download_test.h"
#include "avatar/catalogue/cape_item_draft.h"
#include "avatar/catalogue/face_item_draft.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/core/live_count.h"
#include "engine/graphics/texture.h"
#include "frame/errors.h"
#include "support/crafted_pictures.h"
#include "support/test_bundles.h"

namespace PLIX::ZadaviVIZ {
namespace {

using Kiro::LiveCount;
using Kiro::LiveKind;

// Counts all live textures, not just those of faces, so a test must make no other texture between
// two calls that it compares.
int DecodedFrames() { return LiveCount(LiveKind::Texture); }

TEST(ExpressionFrames, AFaceMakesItsFramesOnlyWhileSomeoneHoldsThem) {
    const Kiro::Bytes png = Testing::MakePng();
    // The entries are out of order on purpose, since frames must come sorted by their number, and
    // the last one is no picture at all.
    const auto bundle = Kiro::Bundle::FromMemory(Testing::MakeZip(
        {{"smile.2.png", png}, {"blink.0.png", png}, {"smile.1.png", png}, {"blink.1.png", png}, {"wink.1.png", "?"}}));
    const int before = DecodedFrames();
    const ExpressionFrames frames = ExpressionFrames::ReadExpressions(bundle);
    EXPECT_FALSE(frames.IsEmpty());
    EXPECT_EQ(DecodedFrames(), before);

    {
        // The damaged picture is left out, and its expression with it.
        const ExpressionFrames worn = frames.Decoded();
        // Four of the five entries decode. They live as long as this decoded set, which is why it
        // has a block of its own.
        EXPECT_EQ(DecodedFrames(), before + 4);
        EXPECT_EQ(worn.Neutral()->name, "blink.0");
        EXPECT_EQ(worn.Neutral()->GetImage().Width(), 2);
        ASSERT_EQ(worn.Of("smile").size(), 2u);
        EXPECT_EQ(worn.Of("smile")[1]->name, "smile.2");
        EXPECT_TRUE(worn.Of("wink").empty());
        // The undecoded set drops the damaged expression too, once decoding has shown it up.
        EXPECT_TRUE(frames.Of("wink").empty());

        // A second figure with the same face shares its frames.
        EXPECT_EQ(frames.Decoded().Of("blink"), worn.Of("blink"));
        EXPECT_EQ(frames.Neutral(), worn.Neutral());
        EXPECT_EQ(DecodedFrames(), before + 4);
    }
    EXPECT_EQ(DecodedFrames(), before);
    // The compressed pictures outlive the decoded ones, so the set can still answer.
    EXPECT_EQ(frames.Of("smile").size(), 2u);
}

TEST(ExpressionFrames, FramesGivenDecodedStayHeld) {
    const auto frame = [](const char* name) {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->name = name;
        return texture;
    };
    const ExpressionFrames frames = ExpressionFrames::ReadExpressions({frame("blink.1"), frame("blink.0")});
    // Taken after the set is made: these textures came in decoded, there is nothing to make them
    // from again, and the set itself must keep them.
    const int held = DecodedFrames();
    EXPECT_EQ(frames.Neutral()->name, "blink.0");
    EXPECT_EQ(frames.Decoded().Of("blink"), frames.Of("blink"));
    EXPECT_EQ(DecodedFrames(), held);
    // A name without a frame number is refused.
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
    // One bad picture fails the whole download, whereas ReadExpressions on a bundle in memory just
    // leaves it out.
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

TEST_F(FaceDownload, AFaceAndACapeCostWhatTheyUseAndAFaceIsKept) {
    // 200 MiB, over three times the 64 MiB of growth allowed at the end, so reading a single
    // padded archive whole would break that bound.
    constexpr std::size_t Padding = 200 << 20;
    const Kiro::Bytes cloth = Testing::MakeGlb(R"([{"op": "add", "path": "/nodes/0/extras", "value": {"cloth": {}}}])");
    const std::vector<std::pair<std::string, Kiro::Bytes>> face{
        {"blink.0.png", Testing::NoisyPng(16)}, {"smile.1.png", Testing::NoisyPng(16)}, {"recipe.xml", "<Recipe/>"}};
    const auto faceAt = [&](const std::string& path, const Kiro::Bytes& zip) {
        return std::make_shared<FacialExpressionAsset>(AssetArgs{.ID = "face", .FullUrl = server.Serve(path, zip)},
                                                       nullptr);
    };
    const auto capeAt = [&](const std::string& path, const Kiro::Bytes& zip) {
        return std::make_shared<CapeClothAsset>(AssetArgs{.ID = "cape", .FullUrl = server.Serve(path, zip)}, nullptr);
    };
    const auto cachedBundles = [] {
        const auto folder = Kiro::BundleCache::Default().Folder();
        // The folder may not exist before the first bundle is kept.
        return exists(folder) ? std::distance(std::filesystem::directory_iterator(folder), {}) : 0;
    };
    auto longRecipe = face;
    // Replaces the recipe, the last entry, with 1 MiB of spaces, which is past the bound for a
    // recipe.
    longRecipe.back().second = Kiro::Bytes(1 << 20, ' ');
    const Kiro::Bytes paddedFace = Testing::MakePaddedZip(Padding, face);
    const Kiro::Bytes faceTooLong = Testing::MakePaddedZip(Padding, longRecipe);
    const Kiro::Bytes paddedCape = Testing::MakePaddedZip(Padding, {{"capecloth.1.glb", cloth}});
    // Here the padding bears the name of a cape part, so the loader does read it and meets the
    // bound.
    const Kiro::Bytes capeTooLarge = Testing::MakePaddedZip(Padding, {{"capecloth.1.glb", cloth}}, "capecloth.0.glb");
    // An ordinary face goes first, so that what is set up once does not count as growth. The
    // archives are built before the measuring starts for the same reason.
    ASSERT_EQ(Load(faceAt("/first", Testing::MakeZip(face))), EntityStatus::Complete);
    const Testing::PeakGrowth growth;
    const auto keptBefore = cachedBundles();

    // The entries that they read, past their bounds, fail them, and nothing of them is kept.
    EXPECT_EQ(Load(faceAt("/long", faceTooLong)), EntityStatus::FailedData);
    EXPECT_EQ(Load(capeAt("/large", capeTooLarge)), EntityStatus::FailedData);
    EXPECT_EQ(cachedBundles(), keptBefore);

    // Padding that they never read costs nothing, and a face is kept for the next start, which reads it from the disk.
    for (int start = 0; start < 2; ++start) {
        const auto padded = faceAt("/padded", paddedFace);
        ASSERT_EQ(Load(padded), EntityStatus::Complete) << start;
        EXPECT_EQ(padded->ExpressionRecipe, "<Recipe/>");
        EXPECT_EQ(padded->AnimationFrames.Decoded().Of("smile").size(), 1u);
        const auto cape = capeAt("/cape", paddedCape);
        EXPECT_EQ(Load(cape), EntityStatus::Complete) << start;
        EXPECT_TRUE(cape->CapeCloth);
    }
    // The two starts share one kept face; the capes and the failed downloads add nothing.
    EXPECT_EQ(cachedBundles(), keptBefore + 1);
    // The second start made no request, so it was served from the disk.
    EXPECT_EQ(std::ranges::count(server.Requests(), std::string("/padded"), &StandIn::HttpRequest::path), 1);
    EXPECT_LT(growth.Bytes(), std::size_t(64 << 20));
}

}  // namespace
}  // namespace PLIX::ZadaviVIZ
