/*
 * Puts a small save on disk, then makes the file unwritable or damages its bytes and checks that
 * opening it again loses no readable record. Faults come either from a FaultVfs, declared ahead of
 * the store so that it outlives it, or from edits to the closed file. The tests then compare the
 * records, the saving state and the number of databases set aside.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/store/sqlite_handle.h"
#include "platform/store/store.h"
#include "store/fault_vfs.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

// Counts databases set aside, not files: a database moved with its -wal and -shm companions adds
// 1, not 3.
int setAside(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
    {
        const std::string name = e.path().filename().string();
        n += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    return n;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save has 62 keys: levelNo, level1 and k0 to k59, where k32 holds 32 * 3 = 96.
class StoreFaults : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        file = dir / "store.db";
        // This store is local and closes when SetUp returns, so each test starts from a closed
        // file.
        auto store = Store::open(file);
        store->setInt("levelNo", 4);
        store->setString("level1", "die_bee,die_cup");
        for (int i = 0; i < 60; ++i) store->setInt("k" + std::to_string(i), i * 3);
    }

    // Works on a store backed by the file or by memory alike. The key count also catches records
    // that were added or doubled, which the two reads would miss.
    void expectTheSave(const Store& store) {
        EXPECT_EQ(store.getInt("levelNo", -1), 4);
        EXPECT_EQ(store.getString("level1", ""), "die_bee,die_cup");
        EXPECT_EQ(store.keys().size(), 62u);
    }

    std::filesystem::path file;
};

struct Outage {
    const char* name;
    FaultVfs::Fault fault;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const Outage& o, std::ostream* os) { *os << o.name; }
};

class StoreOutage : public StoreFaults, public ::testing::WithParamInterface<Outage> {};

TEST_P(StoreOutage, TheSaveIsKeptAndPlayGoesOnUnsaved) {
    // Taken while no store is open, to prove at the end that three failed starts changed no byte
    // of the database file.
    const std::string before = bytesOf(file);
    // Each round sets levelNo to 5 in memory only, so the next round must read 4 again; a write
    // that leaked to the file would show there.
    for (int start = 0; start < 3; ++start) {
        FaultVfs vfs(GetParam().fault);
        auto store = Store::open(file);
        EXPECT_FALSE(store->saving());
        EXPECT_FALSE(store->notSavingWhy().empty());
        expectTheSave(*store);
        store->setInt("levelNo", 5);
        EXPECT_EQ(store->getInt("levelNo", -1), 5) << "play goes on from memory";
    }
    EXPECT_EQ(setAside(dir), 0);
    EXPECT_EQ(bytesOf(file), before);

    // The fault ended with the loop's scope, so this start can write and has to find the old save.
    auto store = Store::open(file);
    EXPECT_TRUE(store->saving());
    expectTheSave(*store);
}

INSTANTIATE_TEST_SUITE_P(Outages, StoreOutage,
                         ::testing::Values(Outage{"DiskFull", FaultVfs::Fault::DiskFull},
                                           Outage{"ReadOnlyFile", FaultVfs::Fault::ReadOnlyFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFaults, ADiskThatFillsDuringPlayLosesNoRecordOfTheRun) {
    FaultVfs vfs(FaultVfs::Fault::None);
    auto store = Store::open(file);
    ASSERT_TRUE(store->saving());
    // Set only after a healthy open, so the failure strikes at the next write and the store has to
    // change over with records already loaded.
    vfs.set(FaultVfs::Fault::DiskFull);
    store->setString("level2", "die_tree");
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->getString("level2", ""), "die_tree");
    // Takes the key count back to 62, which expectTheSave needs.
    store->remove("level2");
    expectTheSave(*store);
    // This key is still in the file, so a removal in memory must hide it rather than fall back to
    // the disk.
    store->remove("levelNo");
    EXPECT_FALSE(store->has("levelNo"));
}

TEST_F(StoreFaults, AFolderInPlaceOfTheSharedMemoryFileLeavesEverythingAlone) {
    // SQLite needs this name for the log's shared memory file; a folder there stops it although
    // the database itself is whole.
    std::filesystem::create_directory(file.string() + "-shm");
    auto store = Store::open(file);
    EXPECT_FALSE(store->saving());
    expectTheSave(*store);
    store->setInt("levelNo", 6);
    EXPECT_EQ(store->getInt("levelNo", -1), 6);
    EXPECT_EQ(setAside(dir), 0);
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + "-shm"));
}

}  // namespace

namespace {

// Garbles one key inside the key index's root page, as a flipped disk byte would;
// the table itself stays whole.
void damageKeyIndex(const std::filesystem::path& file, const std::string& key) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    SqliteDb db(raw);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr), SQLITE_OK);
    SqliteStatement q(st);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long page = sqlite3_column_int(st, 0);
    // The statement is released before its connection, and both before the file is rewritten, so
    // no SQLite handle is open on the bytes being changed.
    q.reset();
    db.reset();

    std::string bytes = bytesOf(file);
    // SQLite numbers pages from 1, so page 3 starts at 2 * 4096 = 8192.
    const std::size_t start = static_cast<std::size_t>(page - 1) * 4096;
    const std::size_t at = bytes.find(key, start);
    // Also catches a key that isn't found, as npos is larger than any page end.
    ASSERT_LT(at, start + 4096) << "the key is not on the index page";
    // Turns k32 into k3Z in the index only: a lookup through the index misses the row, while a
    // scan of the table still finds it.
    bytes[at + key.size() - 1] = 'Z';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// NOT INDEXED forces a scan of the table, so rows that the damaged index can't reach are counted
// too.
long long rowsWithKey(const std::filesystem::path& file, const std::string& key) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteDb db(raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM records NOT INDEXED WHERE key = ?1", -1, &st, nullptr);
    SqliteStatement q(st);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    return sqlite3_column_int64(st, 0);
}

TEST_F(StoreFaults, IndexDamageIsFoundAndRebuiltWithNoRecordLost) {
    damageKeyIndex(file, "k32");
    {
        auto store = Store::open(file);
        EXPECT_TRUE(store->saving());
        expectTheSave(*store);
        EXPECT_EQ(store->getInt("k32", -1), 96);
        // Writing the damaged key shows whether the index was rebuilt: with the old entry the
        // store would find no conflict and add a second row.
        store->setInt("k32", 7);
    }
    EXPECT_EQ(rowsWithKey(file, "k32"), 1);
    EXPECT_EQ(Store::open(file)->getInt("k32", -1), 7);
    EXPECT_EQ(setAside(dir), 0);
}

TEST_F(StoreFaults, AKeyWrittenTwiceThroughADamagedIndexKeepsItsNewestValue) {
    damageKeyIndex(file, "k32");
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        SqliteDb db(raw);
        // The garbled index hides the existing k32, so the upsert sees no conflict and inserts a
        // second row with 5 beside the one with 96.
        ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO records(key, value) VALUES('k32', 5) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_EQ(rowsWithKey(file, "k32"), 2) << "the fixture must hold the duplicate";
    auto store = Store::open(file);
    EXPECT_EQ(store->getInt("k32", -1), 5);
    // The count of 62 also shows that the doubled key is listed once.
    expectTheSave(*store);
    store.reset();
    EXPECT_EQ(rowsWithKey(file, "k32"), 1);
}

TEST_F(StoreFaults, ADamagedStoreOnAFullDiskStaysWhereItIsUntilItCanBeReplaced) {
    {
        auto store = Store::open(file);
        for (int i = 0; i < 100; ++i) store->setString("big" + std::to_string(i), std::string(2000, 'x'));
    }
    // Integer division rounds down to a whole page: 300000 bytes would give 150000 / 4096 = 36
    // pages, or 147456 bytes.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 / 4096 * 4096);
    std::size_t kept = 0;
    for (int start = 0; start < 2; ++start) {
        FaultVfs vfs(FaultVfs::Fault::DiskFull);
        auto store = Store::open(file);
        EXPECT_FALSE(store->saving());
        EXPECT_EQ(store->getInt("levelNo", -1), 4) << "the first rows are still readable";
        // Records the number of keys readable without a repair; the repaired store must hold
        // exactly as many.
        kept = store->keys().size();
        EXPECT_EQ(setAside(dir), 0);
    }
    // With the disk usable again, this open replaces the damaged file and sets the old one aside.
    auto store = Store::open(file);
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(store->keys().size(), kept) << "every readable record moves into the fresh store";
    EXPECT_EQ(store->getString("level1", ""), "die_bee,die_cup");
    EXPECT_EQ(setAside(dir), 1);
    store.reset();
    // A further start finds a sound store, so the count of files set aside must stay at 1.
    EXPECT_TRUE(Store::open(file)->saving());
    EXPECT_EQ(setAside(dir), 1);
}

}  // namespace
