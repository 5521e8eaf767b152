#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/graphics/graphics.h"
#include "host/desktop/script.h"

namespace {

using namespace Kiro;

/// A frame of the real wardrobe at 540 x 960. `blits` is its cost in plain full-screen copies, which are timed in
/// between the frames. The count is fixed, because a process can start the builder only once.
void DrawWardrobeFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("avatar-bench-" + std::to_string(getpid()));
    {
        Desktop::HostApp app({.dataFolder = folder, .headless = true, .seed = 1});
        Desktop::Script(app, folder).Play("wait state WARDROBE \n wait idle \n wait 1");
        const auto copy = std::make_shared<RenderTarget>(Graphics::ScreenSize().x, Graphics::ScreenSize().y);

        double frameSeconds = 0, blitSeconds = 0;
        for (auto _ : state) {
            const double start = Time::WallClock();
            app.RunFrame(Desktop::Driver::FrameTime);
            const double drawn = Time::WallClock();
            Graphics::Blit(Graphics::ScreenTarget(), copy);
            Graphics::Finish();
            blitSeconds += Time::WallClock() - drawn;
            frameSeconds += drawn - start;
            state.SetIterationTime(drawn - start);
        }
        state.counters["blits"] = frameSeconds / blitSeconds;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(DrawWardrobeFrame)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
