/*
 * Keeps one shared set of frame times that changes only in Advance and Reset, so all readers
 * within a frame agree; the wall clocks ask the system on each call.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>

namespace Kiro::Time {

namespace {
struct {
    double now = 0;
    float delta = 0;
    std::int64_t frames = 0;
} state;
}  // namespace

double Now() { return state.now; }
float Delta() { return state.delta; }
std::int64_t FrameCount() { return state.frames; }

double WallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Advance(float seconds) {
    // Negative and NaN steps count as 0, yet the frame is still counted.
    state.delta = seconds > 0 ? std::min(seconds, LongestStep) : 0;
    state.now += state.delta;
    ++state.frames;
}

void Reset() { state = {}; }

}  // namespace Kiro::Time
