#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/workers.h"
#include "engine/graphics/texture_blocks.h"
#include "engine/io/files.h"

namespace {

using namespace Kiro;
namespace fs = std::filesystem;

/// The first baked thumbnail of the shape asked for: a square item thumbnail for a tile, an upright outfit picture for
/// a card. Bled, as a worker has it before it encodes.
Image Shipped(bool upright) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folders::BesideProgram({}).applicationData / "service/thumbnails"))
        files.push_back(entry.path());
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        auto image = Image::Decode(Files::Read(file).value_or(""));
        if (image && (image->Height() > image->Width()) == upright) {
            image->BleedColors();
            return *image;
        }
    }
    throw std::runtime_error("No baked thumbnail of that shape");
}

/// Compressing one picture with every mip level on one worker, as a download or a bundle has it done: the item
/// thumbnail of a tile (256 x 256) or the outfit picture of a card (540 x 960), in DXT5, which both need for their
/// clear backgrounds, or in ASTC for phones. Prints a hash of the blocks.
void CompressPicture(benchmark::State& state) {
    const bool card = state.range(0) == 1;
    const TextureFormat format = state.range(1) == 0 ? TextureFormat::Dxt5 : TextureFormat::Astc4x4;
    const Image picture = Shipped(card);
    Workers::Pool worker(1);
    std::uint64_t hash = 0;
    for (auto _ : state) {
        std::atomic<bool> done = false;
        worker.Run([&] {
            const Blocks blocks = EncodeBlocks(picture, format, true);
            hash = Hash128::Of(std::string_view(reinterpret_cast<const char*>(blocks.levels[0].data.data()),
                                                blocks.levels[0].data.size()))
                       .low;
            done = true;
        });
        while (!done) std::this_thread::yield();
    }
    state.SetLabel(fmt::format("{} x {}, hash {:016x}", picture.Width(), picture.Height(), hash));
}
BENCHMARK(CompressPicture)
    ->ArgNames({"card", "astc"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
