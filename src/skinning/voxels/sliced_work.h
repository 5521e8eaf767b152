#pragma once

#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "frame/namespaces.h"

namespace PLIX::Building::Brickification {

/// A long job, written once as passes over numbered units, that can run in one go or be spread over frames.
/// What its passes refer to must outlive it.
class SlicedWork {
public:
    SlicedWork() = default;
    SlicedWork(int units, std::function<void(int)> run) : _passes{{units, std::move(run)}} {}

    SlicedWork& Then(const SlicedWork& next);
    SlicedWork& Then(int units, std::function<void(int)> run) { return Then({units, std::move(run)}); }
    SlicedWork& Then(std::function<void()> step);

    void Run() const;
    /// Waits a frame before the next unit whenever the budget is used up.
    Routine InFrames(int maxMilliseconds) const { return RunInFrames(_passes, maxMilliseconds); }

private:
    struct Pass {
        int units;
        std::function<void(int)> run;
    };

    static Routine RunInFrames(std::vector<Pass> passes, int maxMilliseconds);

    std::vector<Pass> _passes;
};

}  // namespace PLIX::Building::Brickification
