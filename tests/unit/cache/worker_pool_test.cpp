/*
 * Fifty jobs on three workers each deliver to their own future, and destroying a pool drops the
 * queued jobs but waits for the running one.
 */
#include "platform/cache/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace tv {
namespace {

TEST(WorkerPool, RunsEveryJobAndHandsBackItsResult) {
    WorkerPool pool(3);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 50; ++i) results.push_back(pool.run([i] { return i * i; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(results[i].get(), i * i);
}

TEST(WorkerPool, GoingAwayDropsWaitingJobsAndWaitsForTheRunningOne) {
    std::atomic<int> ran{0};
    std::future<void> waiting;
    {
        WorkerPool pool(1);
        std::atomic<bool> begun{false};
        pool.run([&] {
            begun = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++ran;
        });
        // The only worker is busy, so this job is still queued when the pool goes; get() then
        // reports its broken promise.
        waiting = pool.run([&] { ++ran; });
        while (!begun) std::this_thread::yield();
    }
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(waiting.get(), std::future_error);
}

}  // namespace
}  // namespace tv
