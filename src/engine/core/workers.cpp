#include "engine/core/workers.h"

#include <algorithm>
#include <system_error>

#include "engine/core/console.h"

namespace Kiro::Workers {

namespace {

/// A few threads leave cores for the main thread, the sound and whatever else the device runs.
constexpr unsigned MostThreads = 4;

Pool& EnginePool() {
    static Pool pool(std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostThreads));
    return pool;
}

}  // namespace

void Run(std::function<void()> job) { EnginePool().Run(std::move(job)); }
unsigned MostAtOnce() { return EnginePool().bound; }
bool IsIdle() { return EnginePool().IsIdle(); }

Pool::~Pool() {
    std::deque<std::function<void()>> dropped;
    {
        const std::scoped_lock lock(_mutex);
        _ending = true;
        dropped.swap(_waiting);
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
    // What a dropped job holds may itself ask for a job, which is then dropped too.
    dropped.clear();
}

void Pool::Run(std::function<void()> job) {
    bool stranded = false;
    {
        const std::scoped_lock lock(_mutex);
        if (_ending) return;  // The job is let go outside the lock.
        // Every job beyond those that the idle threads are about to take gets a thread of its own, up to the bound.
        if (_waiting.size() >= _idle && _threads.size() < bound) {
            try {
                _threads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                // The system had no memory for another thread. Those there are take the job in turn; without any,
                // nothing ever would, and what waits for it would wait for good.
                stranded = _threads.empty();
            }
        }
        if (!stranded) _waiting.push_back(std::move(job));
    }
    // Outside the lock: whoever hears of it may ask for work.
    if (stranded) return Console::Abandon("out of memory: no worker thread could be started");
    _wake.notify_one();
}

bool Pool::IsIdle() {
    const std::scoped_lock lock(_mutex);
    return _waiting.empty() && _running == 0;
}

void Pool::Serve() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _wake.wait(lock, [this] { return _ending || !_waiting.empty(); });
        --_idle;
        if (_ending) return;
        std::function<void()> job;
        job.swap(_waiting.front());
        _waiting.pop_front();
        ++_running;
        lock.unlock();
        job();
        // The job and what it captured go before the lock is taken again, since their destructors may ask for work.
        job = nullptr;
        lock.lock();
        --_running;
    }
}

}  // namespace Kiro::Workers
