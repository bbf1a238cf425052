/*
 * Feeds the store files it can't use as they are and checks that the bad file is moved aside, its
 * readable records are carried into a fresh store, and a single error is logged. The damage cases
 * run through one parameterised test, each building its own file. The remaining tests cover the
 * naming of moved files, their log, and the two situations where nothing may be moved: no usable
 * folder, and a store locked by another connection.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

#include "platform/log/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/store.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets callers compare the whole list.
    std::sort(out.begin(), out.end());
    return out;
}

// The log is shared by the whole process, so a mark taken earlier with nextSeq keeps out lines
// from before the step under test.
std::vector<std::string> errorsSince(std::uint64_t mark) {
    std::vector<std::string> out;
    for (const auto& line : logger().since(mark))
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

// A real store with enough records to span many pages, cut to its first half at a
// page boundary, as a lost tail of disk blocks leaves it.
void makeTruncatedStore(const std::filesystem::path& file) {
    {
        auto store = Store::open(file);
        for (int i = 0; i < 100; ++i) store->setString("key" + std::to_string(i), std::string(2000, 'x'));
    }
    // A log left behind could hold pages that the cut removes, and the file would not be damaged
    // as intended.
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal")) << "closing checkpoints the log";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 / 4096 * 4096);
}

// A whole store whose header asks for a newer writer: SQLite opens it read-only.
void makeStoreWithAFutureWriteVersion(const std::filesystem::path& file) {
    {
        auto store = Store::open(file);
        for (int i = 0; i < 10; ++i) store->setString("key" + std::to_string(i), std::string(2000, 'x'));
    }
    // Opening for both input and output keeps the contents; output alone would empty the file.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // Byte 18 of the SQLite header is the write version, where 2 stands for write-ahead logging;
    // 0xf5 is far above what SQLite can write.
    f.seekp(18);
    f.put('\xf5');
}

// A store whose header names a schema format SQLite does not know.
void makeStoreWithAnUnknownSchemaFormat(const std::filesystem::path& file) {
    makeStoreWithAFutureWriteVersion(file);
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // Puts the write version back to 2, so that the schema format is the only fault left.
    f.seekp(18);
    f.put('\x02');
    // The schema format is a big-endian number in bytes 44 to 47, so changing the last byte makes
    // it 0x77, or 119, while SQLite knows formats up to 4.
    f.seekp(47);
    f.put('\x77');
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool keepsSome = false;  // part of the table is still readable
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class StoreRecovery : public ScratchFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreRecovery, DamagedFileIsMovedAsideAndItsReadableRecordsKept) {
    const auto file = dir / "store.db";
    GetParam().make(file);
    // Taken after the damage is made, because some makers open a store themselves and their log
    // lines must not count.
    const auto mark = logger().nextSeq();

    auto store = Store::open(file);
    EXPECT_FALSE(store->inMemory());
    const auto kept = store->keys();
    EXPECT_EQ(!kept.empty(), GetParam().keepsSome);
    // The makers that leave readable records store the same 2000 letters under each key, so a
    // value cut short or mixed up shows here.
    for (const auto& key : kept) EXPECT_EQ(store->getString(key, ""), std::string(2000, 'x')) << key;

    const auto names = namesIn(dir);
    // The whole name has to match, so companions ending in -wal or -shm are not taken for the
    // database.
    const std::regex aside(R"(store\.db\.corrupt-\d{8}T\d{6})");
    const auto moved = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, aside); });
    ASSERT_NE(moved, names.end()) << "no moved-aside file among the folder's files";

    const auto errors = errorsSince(mark);
    // One recovery gives one error, and it must name both the original path and the new one so
    // that the old file can be found.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find((dir / *moved).string()), std::string::npos) << errors[0];

    store->setInt("levelNo", 4);
    store.reset();
    // A new mark separates the recovery's error from the reopening, which must log none.
    const auto mark2 = logger().nextSeq();
    EXPECT_EQ(Store::open(file)->getInt("levelNo", -1), 4) << "the fresh store persists";
    EXPECT_TRUE(errorsSince(mark2).empty());
}

// The header case passes a length of 16 because the nul at the end belongs to the SQLite
// signature; without it the string would stop at 15 bytes.
INSTANTIATE_TEST_SUITE_P(
    Damages, StoreRecovery,
    ::testing::Values(Damage{"GarbageBytes", [](const auto& f) { writeBytes(f, std::string(5000, '\x5a') + "not sqlite"); }},
                      Damage{"TruncatedDatabase", makeTruncatedStore, true},
                      Damage{"FutureWriteVersion", makeStoreWithAFutureWriteVersion, true},
                      Damage{"UnknownSchemaFormat", makeStoreWithAnUnknownSchemaFormat},
                      Damage{"HeaderOnly", [](const auto& f) { writeBytes(f, std::string("SQLite format 3\0", 16)); }}),
    [](const auto& info) { return std::string(info.param.name); });

using StoreMoveAside = ScratchFolder;

TEST_F(StoreMoveAside, CompanionsFollowAndTakenNamesGetACounter) {
    const auto file = dir / "store.db";
    // A fixed time makes the names predictable: 7 hours, 5 minutes and 1 second become 070501,
    // with zeros filled in.
    const auto when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + std::chrono::hours{7} +
                      std::chrono::minutes{5} + std::chrono::seconds{1};
    for (const char* suffix : {"", "-wal", "-shm"}) writeBytes(file.string() + suffix, "first");
    std::error_code ec;
    EXPECT_EQ(moveAside(file, when, ec), dir / "store.db.corrupt-20240309T070501");
    ASSERT_FALSE(ec) << ec.message();

    // The same time again makes the name collide, so the second file gets -2 and the first isn't
    // overwritten.
    writeBytes(file, "second");
    EXPECT_EQ(moveAside(file, when, ec), dir / "store.db.corrupt-20240309T070501-2");
    ASSERT_FALSE(ec) << ec.message();

    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"store.db.corrupt-20240309T070501",
                                                      "store.db.corrupt-20240309T070501-2",
                                                      "store.db.corrupt-20240309T070501-shm",
                                                      "store.db.corrupt-20240309T070501-wal"}));
}

TEST_F(StoreMoveAside, LogTravelsUntouchedWithItsDatabase) {
    const auto file = dir / "store.db";
    // These bytes are no valid log, yet they have to arrive unchanged: SQLite may fold in or
    // delete a log when it closes a database.
    const std::string log(100, '\x02');
    writeBytes(file, std::string(4096, '\x01'));
    writeBytes(file.string() + "-wal", log);
    auto store = Store::open(file);
    store->setInt("a", 1);

    const auto names = namesIn(dir);
    const auto wal = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.find(".corrupt-") != std::string::npos && n.ends_with("-wal");
    });
    ASSERT_NE(wal, names.end());
    std::ifstream in(dir / *wal, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), log) << "closing the bad store must not touch its log";
}

TEST_F(StoreMoveAside, NoUsableFolderMeansAStoreInMemory) {
    const auto blocker = dir / "file";
    writeBytes(blocker, "a file, not a folder");
    const auto mark = logger().nextSeq();

    // The parent of this path is a regular file, so no folder can be made and the store has to
    // live in memory.
    auto store = Store::open(blocker / "store.db");
    EXPECT_TRUE(store->inMemory());
    ASSERT_EQ(errorsSince(mark).size(), 1u);
    EXPECT_NE(errorsSince(mark)[0].find((blocker / "store.db").string()), std::string::npos);
    store->setString("level1", "x");
    EXPECT_EQ(store->getString("level1", ""), "x");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"file"});
}

TEST_F(StoreMoveAside, AStoreLockedByAnotherProcessIsLeftAlone) {
    const auto file = dir / "store.db";
    // The temporary store closes at the end of this statement and so can't stand in the way of the
    // lock taken next.
    Store::open(file)->setInt("levelNo", 5);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    SqliteDb holder(raw);
    // The open exclusive transaction keeps the second store from reading the file, which is busy
    // but whole.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto second = Store::open(file);
    EXPECT_TRUE(second->inMemory());
    for (const auto& n : namesIn(dir)) EXPECT_EQ(n.find(".corrupt-"), std::string::npos) << "a busy store is not a broken one";

    ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // In exclusive locking mode the commit alone keeps the lock; closing the connection gives it
    // up.
    holder.reset();
    second.reset();
    EXPECT_EQ(Store::open(file)->getInt("levelNo", -1), 5);
}

}  // namespace
