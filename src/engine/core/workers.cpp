#include "engine/core/workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Kiro::Workers {

namespace {

/// A few threads leave cores for the main thread, the sound and whatever else the device runs.
constexpr unsigned MostThreads = 4;

class Pool {
public:
    ~Pool() {
        {
            const std::scoped_lock lock(_mutex);
            _ending = true;
            _waiting.clear();
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }

    void Add(std::function<void()> job) {
        {
            const std::scoped_lock lock(_mutex);
            _waiting.push_back(std::move(job));
            const unsigned wanted = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostThreads);
            if (_idle == 0 && _threads.size() < wanted) _threads.emplace_back([this] { Serve(); });
        }
        _wake.notify_one();
    }

private:
    void Serve() {
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            _wake.wait(lock, [this] { return _ending || !_waiting.empty(); });
            --_idle;
            if (_ending) return;
            const std::function<void()> job = std::move(_waiting.front());
            _waiting.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _waiting;
    std::vector<std::thread> _threads;
    unsigned _idle = 0;
    bool _ending = false;
};

}  // namespace

void Run(std::function<void()> job) {
    static Pool pool;
    pool.Add(std::move(job));
}

}  // namespace Kiro::Workers
