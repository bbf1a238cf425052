/*
 * Checks the record interface of a store on a healthy disk: values come back unchanged, keys are
 * taken literally, and each key holds one record of one kind. Most tests use the store that the
 * fixture opens; those about persistence close it first, so that what they read comes from the
 * file. The last two look below the interface, at the journal mode through a second connection and
 * at the sync count through a FaultVfs.
 */
#include <gtest/gtest.h>

#include "fault_vfs.h"
#include "platform/store/store.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

class StoreRecords : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        store = Store::open(file());
        // A store in memory would pass most of these tests without touching a file, so the fixture
        // refuses one.
        ASSERT_FALSE(store->inMemory());
    }
    std::filesystem::path file() const { return dir / "store.db"; }
    std::unique_ptr<Store> store;
};

TEST_F(StoreRecords, IntegersRoundTripIncludingExtremes) {
    const std::vector<std::pair<std::string, long long>> cases = {
        {"zero", 0},
        {"negative", -2},
        {"max", std::numeric_limits<long long>::max()},
        {"min", std::numeric_limits<long long>::min()},
    };
    for (const auto& [key, value] : cases) store->setInt(key, value);
    // Reads start after all the writes, so a value stored under the wrong key shows. The default 7
    // is none of the stored values and can't hide a missing record.
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store->has(key)) << key;
        EXPECT_EQ(store->getInt(key, 7), value) << key;
    }
}

TEST_F(StoreRecords, StringsRoundTripByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps all three bytes of the string with the nul; a plain literal would end
    // after its first letter.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"chinese", "死亡 \xF0\x9F\x90\x9D"},
        {"digits", "123"},
        {"embedded nul", "a\0b"s},
        {"quote", "it's \"quoted\"; DROP TABLE records; --"},
    };
    for (const auto& [key, value] : cases) store->setString(key, value);
    for (const auto& [key, value] : cases) EXPECT_EQ(store->getString(key, "def"), value) << key;
    EXPECT_EQ(store->getInt("digits", -1), -1) << "a numeric string is still a string";
}

TEST_F(StoreRecords, KeysAreDataNotSql) {
    using namespace std::string_literals;
    // The last key begins with k and a nul. If keys were cut at the nul, it would be the same
    // record as the plain k written below, and 99 would replace its 4.
    const std::vector<std::string> keys = {"", "x' OR '1'='1", "level1; DELETE FROM records", "%", "k\0ey"s};
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<long long>(i));
    store->setInt("k", 99);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i], -1), static_cast<long long>(i));
    // Five listed keys and k make six records.
    EXPECT_EQ(store->keys().size(), keys.size() + 1);
    // Used as a LIKE pattern, this key would match every record; only its own may go, which leaves
    // five.
    store->remove("%");
    EXPECT_EQ(store->getInt("k", -1), 99) << "a pattern character must not match other keys";
    EXPECT_EQ(store->keys().size(), keys.size());
}

TEST_F(StoreRecords, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store->has("chooseNo"));
    EXPECT_EQ(store->getInt("chooseNo", -1), -1);
    EXPECT_EQ(store->getString("level1", "none"), "none");
    // Removing an absent key must neither fail nor create a record.
    store->remove("chooseNo");
    EXPECT_TRUE(store->keys().empty());
}

// A key has a single record whatever its kind, so the later write replaces the earlier one, and
// reading it as the other kind gives the caller's default instead of a conversion.
TEST_F(StoreRecords, OneKindReplacesTheOther) {
    store->setInt("p8_1", 1);
    store->setString("p8_1", "text");
    EXPECT_EQ(store->getInt("p8_1", -5), -5) << "a string record reads as the int default";
    EXPECT_EQ(store->getString("p8_1", ""), "text");

    store->setInt("p8_1", 2);
    EXPECT_EQ(store->getString("p8_1", "def"), "def") << "an int record reads as the string default";
    EXPECT_EQ(store->getInt("p8_1", -5), 2);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"p8_1"});
}

TEST_F(StoreRecords, RemoveAndEraseAll) {
    for (const char* key : {"b", "a", "c"}) store->setInt(key, 1);
    store->setString("level1", "a,b");
    // The keys went in as b, a, c and come out sorted, an order the exact comparison relies on.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "b", "c", "level1"}));

    store->remove("b");
    EXPECT_FALSE(store->has("b"));
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c", "level1"}));

    store->eraseAll();
    EXPECT_TRUE(store->keys().empty());
    store->setInt("a", 3);
    EXPECT_EQ(store->getInt("a", 0), 3) << "the store keeps working after an erase";
}

TEST_F(StoreRecords, ReopenFindsEveryRecord) {
    store->setInt("levelNo", 3);
    store->setString("level1", "p8_1,die_bee");
    store->setInt("gone", 1);
    store->remove("gone");
    // Closing first makes the second store read from the file and not share it with an open one.
    store.reset();

    auto again = Store::open(file());
    EXPECT_EQ(again->getInt("levelNo", -1), 3);
    EXPECT_EQ(again->getString("level1", ""), "p8_1,die_bee");
    EXPECT_FALSE(again->has("gone"));
    EXPECT_EQ(again->keys().size(), 2u);
}

TEST_F(StoreRecords, WritesGoThroughTheWriteAheadLog) {
    store->setInt("a", 1);
    // The store has to be open here, since closing it folds the log into the database and removes
    // this file.
    EXPECT_TRUE(std::filesystem::exists(dir / "store.db-wal")) << "writes go through the write-ahead log";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // A separate connection reports the mode recorded in the database, not a setting private to
    // the store's own connection.
    SqliteDb other(raw);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    SqliteStatement mode(st);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement, so it is compared while the statement is still alive.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
}

// Opening, writing alone or in one transaction, and closing (which folds the log
// into the file): a synced store waits for the disk at each commit, an unsynced
// one never does, and both leave every record in the file.
TEST_F(StoreRecords, ASyncedStoreWaitsForTheDiskAtEachCommitAnUnsyncedOneNever) {
    // Closes the fixture's store so that none of its syncs can fall into the counts below.
    store.reset();
    for (const StoreSync sync : {StoreSync::Synced, StoreSync::Unsynced}) {
        const bool synced = sync == StoreSync::Synced;
        SCOPED_TRACE(synced ? "synced" : "unsynced");
        const auto path = dir / (synced ? "synced.db" : "unsynced.db");
        int opening = 0, writing = 0, closing = 0;
        {
            FaultVfs shim(FaultVfs::Fault::None);
            // The sync counter is a running total, so each phase is the total minus the start and
            // the phases before it: totals of 10, 12 and 18 would give 2 for opening and 6 for
            // writing.
            const int start = FaultVfs::syncs();
            auto s = Store::open(path, sync);
            ASSERT_FALSE(s->inMemory());
            opening = FaultVfs::syncs() - start;
            for (int i = 0; i < 4; ++i) s->setInt("k" + std::to_string(i), i);
            s->inOneTransaction([&] {
                s->setString("a", "x");
                s->setString("b", "y");
            });
            writing = FaultVfs::syncs() - start - opening;
            s.reset();
            closing = FaultVfs::syncs() - start - opening - writing;
        }
        if (synced) {
            // Four single writes and one transaction make five commits; the two writes inside the
            // transaction share one.
            EXPECT_GE(writing, 5) << "one sync at least per commit";
        } else {
            EXPECT_EQ(opening + writing + closing, 0);
        }
        auto again = Store::open(path);
        // Four numbered keys and the two from the transaction make six, read after the counting
        // layer is gone.
        EXPECT_EQ(again->keys().size(), 6u);
        EXPECT_EQ(again->getString("b", ""), "y");
    }
}

}  // namespace
