/*
 * Keeps one size-limited log file per run. open shifts the older files along and creates the new
 * one, write appends to it until the next line would pass the cap, and quietSink wraps it as a
 * Logger sink.
 */
#include "platform/log/log_file.h"

#include <string>

namespace tv {

namespace {

std::filesystem::path runFile(const std::filesystem::path& folder, int age) {
    return folder / (age == 0 ? std::string("tumbleverse.log") : "tumbleverse." + std::to_string(age) + ".log");
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& folder, int runsKept, std::size_t maxBytes) {
    // Keeps these calls from throwing. Older files may be missing, as on a first run; the fopen
    // below decides whether open succeeds.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (runsKept < 1) runsKept = 1;
    std::filesystem::remove(runFile(folder, runsKept - 1), ec);
    // Oldest first, so no rename lands on a file still to be moved: with 3 runs kept, 1 becomes 2,
    // then 0 becomes 1.
    for (int age = runsKept - 2; age >= 0; --age) std::filesystem::rename(runFile(folder, age), runFile(folder, age + 1), ec);
    const auto path = runFile(folder, 0);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return nullptr;
    return std::unique_ptr<LogFile>(new LogFile(file, path, maxBytes));
}

LogFile::LogFile(std::FILE* file, std::filesystem::path path, std::size_t maxBytes)
    : file_(file), path_(std::move(path)), maxBytes_(maxBytes) {}

LogFile::~LogFile() { std::fclose(file_); }

void LogFile::write(const LogLine& line) {
    if (full_) return;
    const std::string text = "[" + std::string(levelName(line.level)) + "] " + line.text + "\n";
    // Checked before writing, so the cap never cuts a line in half.
    if (written_ + text.size() > maxBytes_) {
        full_ = true;
        std::fputs("[warning] log file full; the rest of this run is not kept\n", file_);
        std::fflush(file_);
        return;
    }
    std::fputs(text.c_str(), file_);
    written_ += text.size();
    // Flushed per line: the file is what is left to read after a crash.
    std::fflush(file_);
}

Logger::Sink quietSink(std::shared_ptr<LogFile> file) {
    // The closure shares ownership, so the file stays open while a copy of the sink exists.
    return [file = std::move(file)](const LogLine& line) {
        if (file) file->write(line);
        if (line.level != LogLevel::Log) printLine(stderr, line);
    };
}

}  // namespace tv
