/*
 * Runs queued passes in the order they were added, either in one go or as a coroutine that gives
 * way between units once a frame's time is spent.
 */
#include "skinning/voxels/sliced_work.h"

#include "engine/core/clock.h"

namespace PLIX::Building::Brickification {

SlicedWork& SlicedWork::Then(const SlicedWork& next) {
    _passes.insert(_passes.end(), next._passes.begin(), next._passes.end());
    return *this;
}

SlicedWork& SlicedWork::Then(std::function<void()> step) {
    return Then(1, [step = std::move(step)](int) { step(); });
}

void SlicedWork::Run() const {
    for (const Pass& pass : _passes) {
        for (int unit = 0; unit < pass.units; ++unit) pass.run(unit);
    }
}

// Takes the passes by value, so the suspended routine owns them.
Routine SlicedWork::RunInFrames(std::vector<Pass> passes, int maxMilliseconds) {
    double start = Time::WallClock();
    for (const Pass& pass : passes) {
        for (int unit = 0; unit < pass.units; ++unit) {
            // Checked between units only, so one long unit can overrun the budget.
            if ((Time::WallClock() - start) * 1000 > maxMilliseconds) {
                co_await NextFrame{};
                start = Time::WallClock();
            }
            pass.run(unit);
        }
    }
}

}  // namespace PLIX::Building::Brickification
