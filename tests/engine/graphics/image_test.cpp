/*
 * Tests Image on small pictures built in memory: file round trips, size limits, colour bleeding
 * and cropping. TwoBands has differing halves, so an upside-down result shows; row 0 is the bottom
 * one. BledByHand computes the bleeding separately, and BleedColors must match it on random
 * pictures.
 */
#include "engine/graphics/image.h"

#include <random>
#include <tuple>

#include "support/crafted_pictures.h"
#include "support/pictures.h"

namespace Testing {
namespace {

using namespace Kiro;

/// Red below, `top` above.
Image TwoBands(Color32 top) {
    Image image(16, 16, {255, 0, 0, 255});
    image.Paste(Image(16, 8, top), 0, 8);
    return image;
}

TEST(Image, SurvivesBothFileFormatsTheRightWayUp) {
    for (const Image& image : {TwoBands({0, 0, 255, 255}), TwoBands({1, 2, 3, 40})}) {
        EXPECT_EQ(Image::Decode(image.EncodePng()), image);
    }
    const auto lossy = Image::Decode(TwoBands({0, 0, 255, 255}).EncodeJpeg());
    ASSERT_TRUE(lossy);
    EXPECT_THAT(lossy->At(3, 2), IsColor({1, 0, 0, 1}, 6));
    EXPECT_THAT(lossy->At(3, 13), IsColor({0, 0, 1, 1}, 6));
}

TEST(Image, RefusesDamagedAndOversizedFiles) {
    const Bytes png = TwoBands({}).EncodePng(), jpeg = TwoBands({}).EncodeJpeg();
    for (const Bytes& file : {Bytes(), Bytes("not a picture"), png.substr(0, png.size() / 2), jpeg.substr(0, 100),
                              Image(Image::MaxSide + 1, 1).EncodePng()}) {
        EXPECT_FALSE(Image::Decode(file)) << file.size();
    }
}

TEST(Image, RefusesAFileThatStatesMoreThanItsCallerAllows) {
    const Bytes lying = LyingPng(4096, 2), sound = NoisyPng(48), jpeg = Image(48, 20).EncodeJpeg();
    // ReadSize reports the stated size although Decode refuses the same file, so getting a size
    // does not promise a picture.
    EXPECT_EQ(Image::ReadSize(lying), (std::array{4096, 2}));
    EXPECT_FALSE(Image::ReadSize(lying, 4095));
    EXPECT_FALSE(Image::Decode(lying));
    // The limit is inclusive and applies to the longer side: both files are 48 wide, so 48 passes
    // and 47 fails.
    for (const Bytes& file : {sound, jpeg}) {
        EXPECT_TRUE(Image::Decode(file, 48));
        EXPECT_FALSE(Image::Decode(file, 47));
        EXPECT_FALSE(Image::ReadSize(file, 47));
    }
    EXPECT_FALSE(Image::Decode(DamagedPng(48)));
    EXPECT_EQ(Image::ReadSize(DamagedPng(48)), (std::array{48, 48}));
}

TEST(Image, ClearPixelsLendNoColourWhenFiltered) {
    Image image(2, 2);
    image.At(0, 0) = {200, 100, 0, 255};
    // Colours are weighted by alpha: one opaque pixel in four gives alpha 255 / 4, rounded to 64,
    // while red stays 200 instead of dropping to 50.
    EXPECT_EQ(image.Halved().At(0, 0), (Color32{200, 100, 0, 64}));
    image.BleedColors();
    EXPECT_EQ(image.At(1, 1), (Color32{200, 100, 0, 0}));
}

/// Colour bleeding as plainly as it can be written: each clear pixel, from the visible pixels around it.
Image BledByHand(const Image& image) {
    Image result = image;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y).a != 0) continue;
            unsigned sums[4] = {};
            for (int row = std::max(y - 1, 0); row <= std::min(y + 1, image.Height() - 1); ++row) {
                for (int column = std::max(x - 1, 0); column <= std::min(x + 1, image.Width() - 1); ++column) {
                    const Color32 pixel = image.At(column, row);
                    sums[0] += pixel.r * pixel.a, sums[1] += pixel.g * pixel.a, sums[2] += pixel.b * pixel.a;
                    sums[3] += pixel.a;
                }
            }
            // Adding half the weight rounds to nearest: reds 10 and 21, both at alpha 255, give
            // (7905 + 255) / 510 = 16.
            const auto mean = [&](unsigned sum) { return std::uint8_t((sum + sums[3] / 2) / sums[3]); };
            // With no visible neighbour the weight is 0 and mean would divide by it, so the pixel
            // keeps its own colour.
            if (sums[3]) result.At(x, y) = {mean(sums[0]), mean(sums[1]), mean(sums[2]), 0};
        }
    }
    return result;
}

TEST(Image, BleedsEveryClearPixelBesideAVisibleOneAndNoOther) {
    std::mt19937 random(7);
    // Thin strips reach both edges at once; sparse pictures have clear pixels far from any visible one.
    for (const auto [width, height, visibleShare] :
         {std::tuple{1, 1, 50}, {1, 9, 40}, {9, 1, 40}, {2, 2, 25}, {17, 13, 5}, {64, 48, 30}, {31, 33, 90}}) {
        Image image(width, height);
        for (Color32& pixel : image.Pixels()) {
            const auto channel = [&] { return std::uint8_t(random() % 256); };
            // Braces evaluate left to right, so the fixed seed repeats the same pictures. Clear
            // pixels get random colours too, which exposes any wrongly overwritten.
            pixel = {channel(), channel(), channel(), int(random() % 100) < visibleShare ? channel() : std::uint8_t(0)};
        }
        const Image expected = BledByHand(image);
        image.BleedColors();
        EXPECT_EQ(image, expected) << width << " x " << height;
        // A second time changes nothing, and is not needed.
        EXPECT_TRUE(image.IsBled());
        Image again = image;
        // The value written back is the same, yet the image must count as unbled, since At gives
        // write access to the pixel.
        again.At(0, 0) = again.At(0, 0);
        EXPECT_FALSE(again.IsBled()) << "a pixel may have changed";
        again.BleedColors();
        EXPECT_EQ(again, expected);
    }
}

TEST(Image, CropsWithinItsEdges) {
    // Only 16 - 12 = 4 columns remain of the 100 asked for. Rows 7 and 8 straddle the seam, so the
    // part is red below and blue above.
    const Image part = TwoBands({0, 0, 255, 255}).Cropped({12, 7, 100, 2});
    ASSERT_EQ(Vector2Int(part.Width(), part.Height()), Vector2Int(4, 2));
    EXPECT_EQ(part.At(3, 0).r, 255);
    EXPECT_EQ(part.At(3, 1).b, 255);
}

}  // namespace
}  // namespace Testing
