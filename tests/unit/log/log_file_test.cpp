/*
 * Checks the run log on a real temporary folder: rotation of older runs, the size cap, and a sink
 * that files what it is given but prints only part of it. Each test opens the log through
 * LogFile::open, writes lines and compares the text on disk exactly, prefixes and newlines
 * included.
 */
#include "platform/log/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

struct LogFileTest : ::testing::Test {
    // The seed and the test name make the folder differ per test, so tests of this fixture do not
    // share files.
    fs::path folder = fs::temp_directory_path() / ("tv-logfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The handle is dropped on return, so each call stands for one whole run. A failed ASSERT_TRUE
    // leaves only this helper; the calling test goes on.
    void run(const std::string& text, std::size_t maxBytes = LogFile::kMaxBytes) {
        auto file = LogFile::open(folder, 3, maxBytes);
        ASSERT_TRUE(file);
        file->write({0, LogLevel::Log, text});
    }
};

TEST_F(LogFileTest, KeepsOnlyTheLastRunsNewestFirst) {
    for (const char* text : {"run 1", "run 2", "run 3", "run 4"}) run(text);
    EXPECT_EQ(read(folder / "tumbleverse.log"), "[log] run 4\n");
    EXPECT_EQ(read(folder / "tumbleverse.1.log"), "[log] run 3\n");
    EXPECT_EQ(read(folder / "tumbleverse.2.log"), "[log] run 2\n");
    EXPECT_FALSE(fs::exists(folder / "tumbleverse.3.log"));
}

TEST_F(LogFileTest, StopsAtItsSizeCapWithANote) {
    auto file = LogFile::open(folder, 3, 40);
    ASSERT_TRUE(file);
    for (int i = 0; i < 10; ++i) file->write({0, LogLevel::Log, "line " + std::to_string(i)});
    const std::string text = read(file->path());
    EXPECT_EQ(text, "[log] line 0\n[log] line 1\n[log] line 2\n[warning] log file full; the rest of this run is not kept\n");
}

TEST_F(LogFileTest, QuietSinkFilesEveryLineAndPrintsOnlyWarningsAndErrors) {
    std::shared_ptr<LogFile> file = LogFile::open(folder);
    ASSERT_TRUE(file);
    // Taken now because the move below leaves file empty.
    const auto path = file->path();
    Logger log;
    log.setSink(quietSink(std::move(file)));
    ::testing::internal::CaptureStderr();
    log.log("create player");
    log.warning("no such clip");
    log.error("broken template");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] no such clip\n[error] broken template\n");
    EXPECT_EQ(read(path), "[log] create player\n[warning] no such clip\n[error] broken template\n");
}

}  // namespace
}  // namespace tv
