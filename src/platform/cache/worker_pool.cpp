/*
 * Runs queued jobs on threads started on demand. Callers and workers share the queue and the stop
 * flag under one mutex, with a condition variable to wake idle workers.
 */
#include "platform/cache/worker_pool.h"

#include <algorithm>

namespace tv {

WorkerPool::WorkerPool(int threads) : size_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

int WorkerPool::defaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and still gives 1 thread; 16 cores give 8.
    return std::clamp(cores - 1, 1, 8);
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (static_cast<int>(threads_.size()) < size_) threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the lock released, so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace tv
