#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/log/log.h"

namespace tv {

// The log of the last few runs, kept in a folder: "tumbleverse.log" is this run,
// "tumbleverse.1.log" the one before and so on. Each run's file stops growing at
// a size cap, so a long session never fills the disk.
class LogFile {
public:
    static constexpr int kRunsKept = 3;
    static constexpr std::size_t kMaxBytes = 512 * 1024;

    // Shifts the older runs' files along and starts this run's; nullptr when the
    // folder cannot be written.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& folder, int runsKept = kRunsKept,
                                         std::size_t maxBytes = kMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const LogLine& line);
    const std::filesystem::path& path() const { return path_; }

private:
    LogFile(std::FILE* file, std::filesystem::path path, std::size_t maxBytes);
    std::FILE* file_;
    std::filesystem::path path_;
    std::size_t maxBytes_;
    std::size_t written_ = 0;
    bool full_ = false;
};

// A window's sink: every line into the file, only warnings and errors on stderr.
Logger::Sink quietSink(std::shared_ptr<LogFile> file);

}  // namespace tv
