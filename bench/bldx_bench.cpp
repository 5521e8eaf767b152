/*
 * Times the reading of BLDX text into a model at three sizes. The document is generated once
 * before the loop, and each round parses it anew and gives the model back while the timer is
 * paused.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <iterator>

#include "qorlib/model_factory.h"

namespace {

std::string DocumentOf(int brickCount) {
    std::string text = R"(<BLDX versionMajor="6" versionMinor="0" name="Wall"><Bricks>)";
    for (int i = 0; i < brickCount; ++i) {
        // The wall has 100 bricks to a row, 0.8 apart, with rows 0.96 high. Brick 250 gets design
        // 100, x = 50 * 0.8 = 40 and y = 2 * 0.96 = 1.92. Padding the index to twelve digits keeps
        // each uuid distinct and of the right length.
        fmt::format_to(std::back_inserter(text),
                       R"(<Brick refID="{0}" designID="{1};A" uuid="5f0c3a9e-7b1d-4c62-9e44-{0:012}">)"
                       R"(<Part refID="{0}" designID="{1};A" materials="101:0,102:1" decoration="900;3:Front">)"
                       R"(<Bone refID="{0}" transformation="0.866025,0,-0.5,0,1,0,0.5,0,0.866025,{2},{3},0"/>)"
                       "</Part></Brick>",
                       i, 100 + i % 50, float(i % 100) * 0.8f, float(i / 100) * 0.96f);
    }
    return text + "</Bricks></BLDX>";
}

void ReadBldx(benchmark::State& state) {
    const std::string document = DocumentOf(int(state.range(0)));
    for (auto _ : state) {
        auto model = PLIX::QORLib::ModelFactory::Create(document);
        // Every read starts on fresh pages. Left alone, the allocator would keep them warm for small documents only,
        // and the sizes could not be compared.
        state.PauseTiming();
        model.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    // Lets the library report bricks per second, which can be compared across the sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadBldx)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
