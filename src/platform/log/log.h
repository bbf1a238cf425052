#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    std::uint64_t seq;  // grows by one per line, never reused
    LogLevel level;
    std::string text;
};

// The engine's log: every line goes to the sink (stderr by default) and stays in a
// bounded ring, so tests and the scenario runner can read what was said.
class Logger {
public:
    explicit Logger(std::size_t capacity = 4096);

    void write(LogLevel level, std::string_view text);
    void log(std::string_view text) { write(LogLevel::Log, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    // Lines with seq >= from, oldest first (those still in the ring).
    std::vector<LogLine> since(std::uint64_t from) const;
    std::uint64_t nextSeq() const { return next_; }

    using Sink = std::function<void(const LogLine&)>;
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void clear();

private:
    std::size_t capacity_;
    std::deque<LogLine> ring_;
    std::uint64_t next_ = 0;
    Sink sink_;
};

// One logger for the process: scripts log from anywhere, as the game expects.
Logger& logger();
const char* levelName(LogLevel level);
// One line as the terminal shows it: "[level] text".
void printLine(std::FILE* out, const LogLine& line);

}  // namespace tv
