/*
 * Forks a child that writes keys without end, kills it partway, then reopens the file in the
 * parent and checks every key whose index came through the pipe. The child sends an index only
 * after the write has returned, so the pipe is the list of writes the store has promised to keep.
 * Each sync mode gets a file of its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "platform/store/store.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

using StoreCrash = ScratchFolder;

// The parent recomputes each value from the index alone: 2 gives 2 * 7919 - 3 = 15835. No index
// gives -1, the default of the later reads, so a lost key can't pass for a kept one.
long long valueFor(std::int64_t i) { return i * 7919 - 3; }

// Writes keys forever, acknowledging each finished write through the pipe; the
// parent kills it at an arbitrary point.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, StoreSync sync, int ackFd) {
    auto store = Store::open(file, sync);
    for (std::int64_t i = 0;; ++i) {
        if (i % 2 == 0)
            store->setInt("k" + std::to_string(i), valueFor(i));
        else
            store->setString("k" + std::to_string(i), std::to_string(valueFor(i)));
        // Leaves by _exit so the forked copy of the test program runs no exit handlers; the parent
        // then sees a normal exit and fails its WIFSIGNALED check.
        if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(2);
    }
}

// An unsynced store hands each commit to the system before it returns: a kill
// of the game loses nothing either; only the machine's crash could.
TEST_F(StoreCrash, EveryAcknowledgedWriteSurvivesAKill) {
    for (const StoreSync sync : {StoreSync::Synced, StoreSync::Unsynced}) {
        SCOPED_TRACE(sync == StoreSync::Synced ? "synced" : "unsynced");
        const auto file = dir / (sync == StoreSync::Synced ? "synced.db" : "unsynced.db");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(file, sync, fds[1]);
        }
        ::close(fds[1]);

        // The parent's write end is closed by now, so once the child is dead the second read loop
        // meets end of file instead of blocking.
        std::int64_t acked = -1;
        std::int64_t i = 0;
        while (acked < 150 && ::read(fds[0], &i, sizeof i) == sizeof i) acked = i;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting comes before the last drain: indexes above 150 may still sit in the pipe, and
        // those writes were acknowledged too.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        while (::read(fds[0], &i, sizeof i) == sizeof i) acked = i;
        ::close(fds[0]);

        auto store = Store::open(file);
        EXPECT_FALSE(store->inMemory());
        // Stops at the last acknowledged index, since the write after it may or may not have
        // finished.
        for (std::int64_t k = 0; k <= acked; ++k) {
            const std::string key = "k" + std::to_string(k);
            if (k % 2 == 0)
                ASSERT_EQ(store->getInt(key, -1), valueFor(k)) << key << " of " << acked;
            else
                ASSERT_EQ(store->getString(key, ""), std::to_string(valueFor(k))) << key << " of " << acked;
        }
    }
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << "a kill must not corrupt the store";
}

}  // namespace
