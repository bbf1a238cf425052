#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tv {

// A few threads that run jobs in the order given. The threads start with the
// first job, so a run that never asks for one starts none. The destructor
// drops jobs not yet begun (their futures report a broken promise) and waits
// for the running ones.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <typename F>
    auto run(F job) -> std::future<decltype(job())> {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto future = task->get_future();
        enqueue([task] { (*task)(); });
        return future;
    }

    // The threads for helpers of the frame: all cores but the one drawing, at most 8.
    static int defaultThreads();

private:
    void enqueue(std::function<void()> job);
    void work();

    int size_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace tv
