#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Kiro::Workers {

/// Runs `job` on one of a few threads that the engine keeps for work too slow for a frame, such as decoding a picture.
/// Jobs start in the order given, each on a thread of its own while fewer than `MostAtOnce` run. A job touches only
/// what it was given, and hands its result over through something that the main thread looks at in its own time; it
/// must not throw. What it holds is let go on its thread once it has run. Jobs still waiting when the process ends are
/// dropped. Any thread.
void Run(std::function<void()> job);

/// How many of the engine's jobs run at once at most on this machine.
unsigned MostAtOnce();

/// Whether none of the engine's jobs is waiting or running. Any thread.
bool IsIdle();

/// Threads that run jobs, as many at once as there are jobs, up to a bound. The engine keeps one for the whole process.
class Pool {
public:
    const unsigned bound;

    explicit Pool(unsigned mostThreads) : bound(std::max(mostThreads, 1u)) {}
    /// Waits for the running jobs, and drops those still waiting.
    ~Pool();
    Pool(const Pool&) = delete;

    void Run(std::function<void()> job);
    bool IsIdle();

private:
    void Serve();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _waiting;
    std::vector<std::thread> _threads;
    unsigned _idle = 0, _running = 0;
    bool _ending = false;
};

}  // namespace Kiro::Workers
