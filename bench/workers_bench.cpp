#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/workers.h"

namespace {

using namespace Kiro;

/// A burst of jobs given at once to a pool of four threads, one of which has served before and waits, as when a row of
/// pictures arrives together soon after the start. Each job checks 64 MB, as a worker does a downloaded bundle.
void RunBurst(benchmark::State& state) {
    const std::string bytes(16 << 20, 'x');
    const auto jobs = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Workers::Pool> pool(std::in_place, 4);
        std::atomic<int> done = 0;
        pool->Run([&] { ++done; });
        while (done == 0) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        done = 0;
        state.ResumeTiming();

        for (int job = 0; job < jobs; ++job) {
            pool->Run([&] {
                for (int pass = 0; pass < 4; ++pass) benchmark::DoNotOptimize(Hash128::Of(bytes));
                ++done;
            });
        }
        while (done < jobs) std::this_thread::yield();

        state.PauseTiming();
        pool.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RunBurst)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
