#pragma once

#include <functional>

namespace Kiro::Workers {

/// Runs `job` on one of a few threads that the engine keeps for work too slow for a frame, such as decoding a picture.
/// Jobs start in the order given. A job touches only what it was given, and hands its result over through something
/// that the main thread looks at in its own time; it must not throw. Jobs still waiting when the process ends are
/// dropped. Any thread.
void Run(std::function<void()> job);

}  // namespace Kiro::Workers
