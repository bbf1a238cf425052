/*
 * Numbers log lines, hands each to the sink and keeps the latest in a ring that since reads back
 * by number.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace tv {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void printLine(std::FILE* out, const LogLine& line) {
    std::fprintf(out, "[%s] %s\n", levelName(line.level), line.text.c_str());
}

// A capacity of zero becomes one, so the newest line can be kept.
Logger::Logger(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
    sink_ = [](const LogLine& line) { printLine(stderr, line); };
}

void Logger::write(LogLevel level, std::string_view text) {
    LogLine line{next_++, level, std::string(text)};
    // The sink runs before the line is stored, so a call to since from inside it does not return
    // this line yet.
    if (sink_) sink_(line);
    ring_.push_back(std::move(line));
    while (ring_.size() > capacity_) ring_.pop_front();
}

std::vector<LogLine> Logger::since(std::uint64_t from) const {
    std::vector<LogLine> out;
    for (const auto& line : ring_)
        if (line.seq >= from) out.push_back(line);
    return out;
}

// next_ is left alone, so numbers keep growing after a clear.
void Logger::clear() { ring_.clear(); }

Logger& logger() {
    static Logger instance;
    return instance;
}

}  // namespace tv
