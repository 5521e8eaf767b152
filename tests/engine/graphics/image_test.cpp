#include "engine/graphics/image.h"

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
    EXPECT_EQ(Image::ReadSize(lying), (std::array{4096, 2}));
    EXPECT_FALSE(Image::ReadSize(lying, 4095));
    EXPECT_FALSE(Image::Decode(lying));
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
    EXPECT_EQ(image.Halved().At(0, 0), (Color32{200, 100, 0, 64}));
    image.BleedColors();
    EXPECT_EQ(image.At(1, 1), (Color32{200, 100, 0, 0}));
}

TEST(Image, CropsWithinItsEdges) {
    const Image part = TwoBands({0, 0, 255, 255}).Cropped({12, 7, 100, 2});
    ASSERT_EQ(Vector2Int(part.Width(), part.Height()), Vector2Int(4, 2));
    EXPECT_EQ(part.At(3, 0).r, 255);
    EXPECT_EQ(part.At(3, 1).b, 255);
}

}  // namespace
}  // namespace Testing
