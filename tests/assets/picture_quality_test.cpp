#include <cmath>
#include <filesystem>

#include "engine/bundles/bundle.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_blocks.h"
#include "frame/namespaces.h"
#include "support/engine_test.h"

namespace PLIX::ZoruvARO {
namespace {

namespace fs = std::filesystem;
using PictureQuality = Testing::EngineTest;

struct Fidelity {
    double color = 0;       ///< Of the visible colours, each weighed by its alpha, in decibels.
    double alpha = 0;       ///< In decibels.
    double worstBlock = 0;  ///< The colour of the worst 4 x 4 block, in decibels.
};

double Decibels(double meanSquare) { return 10 * std::log10(255.0 * 255.0 / std::max(meanSquare, 1e-6)); }

/// PSNR against the source. A clear pixel's colour shows only as far as filtering mixes it into its neighbours, which
/// weighing by alpha allows for.
Fidelity Measure(const Image& source, const Image& decoded) {
    double color = 0, alpha = 0, worst = 0;
    const int across = (source.Width() + 3) / 4, up = (source.Height() + 3) / 4;
    std::vector<double> blocks(std::size_t(across) * up), weights(blocks.size());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const Color32 a = source.At(x, y), b = decoded.At(x, y);
            const double weight = a.a / 255.0;
            double error = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const double difference = (&a.r)[channel] - (&b.r)[channel];
                error += difference * difference * weight / 3;
            }
            color += error;
            alpha += double(a.a - b.a) * (a.a - b.a);
            const std::size_t block = std::size_t(y / 4) * across + x / 4;
            blocks[block] += error;
            weights[block] += 1;
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) worst = std::max(worst, blocks[i] / weights[i]);
    const double pixels = double(source.Width()) * source.Height();
    return {Decibels(color / pixels), Decibels(alpha / pixels), Decibels(worst)};
}

std::optional<Image> FirstPicture(const fs::path& folder, bool upright) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        auto image = Image::Decode(Files::Read(file).value_or(""));
        if (image && (image->Height() > image->Width()) == upright) return image;
    }
    return std::nullopt;
}

std::optional<Image> FirstOfBundle(const fs::path& archive) {
    const auto bundle = Bundle::FromFile(archive);
    const auto names = bundle->Names(Bundle::Kind::Texture);
    if (names.empty()) return std::nullopt;
    return bundle->LoadTexture(names.front())->GetImage();
}

// The bounds: 38 dB over a picture is an error of 3 levels in 255, about what a good JPEG leaves, and the encoders
// reach 40 to 62 dB on the shipped pictures. The worst block is where a block holds three distinct colours, as at a
// highlight on a sharp edge, which four points on one line cannot give: the shipped pictures' worst reach 16 to 18 dB
// in DXT5, which shows only magnified several times. A block decoded wrong (swapped end points, a wrong palette)
// falls below 10 dB.
constexpr double LeastColor = 38, LeastAlpha = 38, LeastWorstBlock = 14;

TEST_F(PictureQuality, EachKindOfPictureStaysCloseToItsSourceInEachBlockFormat) {
    const fs::path content = Folders::BesideProgram({}).applicationData;
    const fs::path service = content / "service", resources = content / "resources";
    const std::pair<const char*, std::optional<Image>> pictures[] = {
        {"item thumbnail, on tiles", FirstPicture(service / "thumbnails", false)},
        {"outfit picture, on cards", FirstPicture(service / "thumbnails", true)},
        {"print", FirstOfBundle(service / "decorations/920490156/A.zip")},
        {"face", FirstOfBundle(content / "service/expressions/expression_7001.zip")},
        {"theme picture", Image::Decode(Files::Read(resources / "Themes/Default/Candy.png").value_or(""))},
        {"interface icon", Image::Decode(Files::Read(resources / "UI/Icons/Head.png").value_or(""))},
    };
    for (const auto& [kind, picture] : pictures) {
        ASSERT_TRUE(picture) << kind;
        Image source = *picture;
        source.BleedColors();
        const bool hasAlpha = !source.IsOpaque();
        const TextureFormat s3tc = hasAlpha ? TextureFormat::Dxt5 : TextureFormat::Dxt1;
        for (const TextureFormat format : {s3tc, TextureFormat::Astc4x4}) {
            const Blocks blocks = EncodeBlocks(source, format, false);
            const Fidelity fidelity = Measure(source, DecodeBlocks(blocks.levels[0], format));
            std::cout << kind << " " << int(format) << ": " << fidelity.color << " dB, alpha " << fidelity.alpha
                      << " dB, worst block " << fidelity.worstBlock << " dB\n";
            EXPECT_GE(fidelity.color, LeastColor) << kind << ' ' << int(format);
            EXPECT_GE(fidelity.alpha, LeastAlpha) << kind << ' ' << int(format);
            EXPECT_GE(fidelity.worstBlock, LeastWorstBlock) << kind << ' ' << int(format);
        }
    }
}

}  // namespace
}  // namespace PLIX::ZoruvARO
