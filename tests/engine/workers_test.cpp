#include "engine/core/workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Kiro;

/// What the jobs of a test and the test itself share. Jobs hold it, so it outlives a test that gives up on them.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned arrived = 0, finished = 0;
    bool open = false;

    /// False when `condition` still does not hold after a long while.
    template <class Condition>
    bool WaitFor(Condition condition, std::chrono::seconds patience = 10s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, patience, condition);
    }
    unsigned Arrived() {
        const std::scoped_lock lock(mutex);
        return arrived;
    }
    template <class Change>
    void Make(Change change) {
        {
            const std::scoped_lock lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

/// False when `condition` still does not hold after a long while. For what no one tells of.
template <class Condition>
bool Eventually(Condition condition) {
    for (int tries = 0; tries < 10'000; ++tries) {
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

/// A job that waits at a gate: jobs that run one after the other never all arrive there.
std::function<void()> Arrival(const std::shared_ptr<Shared>& shared) {
    return [shared] {
        shared->Make([&] { ++shared->arrived; });
        shared->WaitFor([&] { return shared->open; });
        shared->Make([&] { ++shared->finished; });
    };
}

TEST(Workers, ABurstRunsOnAsManyThreadsAsThePoolMayHaveAndNoMore) {
    constexpr unsigned most = 4;
    Workers::Pool pool(most);
    // Threads that have served once and wait again must not be left with the whole burst, however many there are.
    for (int round = 0; round < 3; ++round) {
        const auto warm = std::make_shared<Shared>();
        pool.Run([warm] { warm->Make([&] { warm->finished = 1; }); });
        ASSERT_TRUE(warm->WaitFor([&] { return warm->finished == 1; }));
        std::this_thread::sleep_for(50ms);

        // Given at once, as quickly as they can be, while the threads that are there wait.
        const auto shared = std::make_shared<Shared>();
        std::vector<std::function<void()>> burst(most, Arrival(shared));
        for (auto& job : burst) pool.Run(std::move(job));
        EXPECT_TRUE(shared->WaitFor([&] { return shared->arrived == most; }))
            << shared->Arrived() << " of " << most << " in round " << round;

        // One more waits for a thread to come free.
        pool.Run(Arrival(shared));
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(shared->Arrived(), most);

        shared->Make([&] { shared->open = true; });
        ASSERT_TRUE(shared->WaitFor([&] { return shared->finished == most + 1; }, 60s));
        EXPECT_TRUE(Eventually([&] { return pool.IsIdle(); }));
        if (HasFailure()) break;
    }
}

/// Asks for more work as it goes, as a request that hands over its result may do.
struct AsksForMore {
    Workers::Pool* pool = nullptr;
    std::shared_ptr<Shared> shared;
    std::thread::id ranOn = std::this_thread::get_id();

    ~AsksForMore() {
        const bool onMainThread = std::this_thread::get_id() == ranOn;
        pool->Run([shared = shared, onMainThread] { shared->Make([&] { shared->finished = onMainThread ? 1 : 2; }); });
    }
};

TEST(Workers, WhatAJobCapturedIsLetGoOnItsThreadWithoutThePoolsLock) {
    Workers::Pool pool(2);
    const auto shared = std::make_shared<Shared>();
    auto asks = std::make_shared<AsksForMore>();
    asks->pool = &pool;
    asks->shared = shared;
    pool.Run([asks = std::move(asks)] {});
    if (!shared->WaitFor([&] { return shared->finished != 0; })) {
        // The pool's own thread is stuck on its lock, and the process could not end.
        ADD_FAILURE() << "A job asked for from the destructor of what a job captured never ran";
        std::fflush(stdout);
        std::_Exit(1);
    }
    EXPECT_EQ(shared->finished, 2u) << "It was let go on the thread that gave the job";
}

TEST(Workers, TheEnginesPoolRunsWhatItIsGivenAndSaysWhenItIsIdle) {
    const auto shared = std::make_shared<Shared>();
    Workers::Run([shared] {
        shared->WaitFor([&] { return shared->open; });
        shared->Make([&] { shared->finished = 1; });
    });
    EXPECT_FALSE(Workers::IsIdle());
    shared->Make([&] { shared->open = true; });
    EXPECT_TRUE(shared->WaitFor([&] { return shared->finished == 1; }));
    EXPECT_TRUE(Eventually([] { return Workers::IsIdle(); }));

    // As many run at once as it says, and it leaves a core to the thread that gives the jobs.
    const unsigned most = Workers::MostAtOnce();
    EXPECT_LE(most, std::max(std::thread::hardware_concurrency(), 2u) - 1);
    const auto gate = std::make_shared<Shared>();
    for (unsigned job = 0; job <= most; ++job) Workers::Run(Arrival(gate));
    EXPECT_TRUE(gate->WaitFor([&] { return gate->arrived >= most; })) << gate->Arrived() << " of " << most;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gate->Arrived(), most);
    gate->Make([&] { gate->open = true; });
    EXPECT_TRUE(gate->WaitFor([&] { return gate->finished == most + 1; }, 60s));
    EXPECT_TRUE(Eventually([] { return Workers::IsIdle(); }));
}

}  // namespace
