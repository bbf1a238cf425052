#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/png/rgb_image.h"

namespace tv {

// Encodes and writes pictures (writePng) on one thread that lives as long as
// this does, in the order they were handed over: a death picture takes longer
// than a frame may, and a thread started per picture costs the frame its start.
class PictureWorker {
public:
    struct Written {
        std::filesystem::path path;  // empty for a job
        std::string error;           // empty when the file is in place
    };

    PictureWorker() = default;
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;
    // Finishes every write handed over first.
    ~PictureWorker();

    void write(std::filesystem::path path, RgbImage picture);
    // Runs `job` in its turn among the writes: what must be on the disk before the
    // pictures handed over after it. It answers an error or ""; only an error is
    // reported.
    void run(std::function<std::string()> job);
    // The writes finished since the last call, in order; with `wait`, every
    // write handed over is finished first.
    std::vector<Written> finished(bool wait);

private:
    struct Job {
        std::filesystem::path path;
        RgbImage picture;
        std::function<std::string()> task;  // instead of a picture
    };
    void hand(Job job);
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::vector<Written> written_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first write
};

}  // namespace tv
