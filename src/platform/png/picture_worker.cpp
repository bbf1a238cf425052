/*
 * Runs queued jobs on one background thread in the order they came. Pictures and tasks both pass
 * through hand, which queues them and starts the thread on first use; work takes them out and
 * gathers results until finished collects them. mutex_ guards the queue, the results and both
 * flags, while wake_ rouses the thread and done_ a caller waiting in finished.
 */
#include "platform/png/picture_worker.h"

#include <utility>

#include "platform/png/png_file.h"

namespace tv {

PictureWorker::~PictureWorker() {
    {
        // Set under the lock, or the worker could test its condition, miss the change and then
        // sleep through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void PictureWorker::write(std::filesystem::path path, RgbImage picture) {
    hand({std::move(path), std::move(picture), {}});
}

void PictureWorker::run(std::function<std::string()> job) { hand({{}, {}, std::move(job)}); }

void PictureWorker::hand(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

std::vector<PictureWorker::Written> PictureWorker::finished(bool wait) {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job has already left it while busy_ is still true.
    if (wait) done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    return std::exchange(written_, {});
}

// Stopping still drains the queue: a picture handed over is never dropped.
void PictureWorker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Waking with nothing queued means stopping_ is set and the queue is drained.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Encoding and disk work run unlocked, so handing over another job need not wait for them.
        lock.unlock();
        std::string error;
        if (job.task)
            error = job.task();
        else if (!writePng(job.path, job.picture, &error) && error.empty())
            error = "cannot write " + job.path.string();
        lock.lock();
        busy_ = false;
        if (!job.task || !error.empty()) written_.push_back({std::move(job.path), std::move(error)});
        done_.notify_all();
    }
}

}  // namespace tv
