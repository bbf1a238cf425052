/*
 * Checks that writes grouped in a transaction reach the file together or not at all, while staying
 * readable in the running store either way. The tests share one nested transaction and run it on a
 * healthy disk, a full one and a read-only file. The later tests defer the sync to a returned job
 * and use the sync counter to see when the disk is waited for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/store/store.h"
#include "store/fault_vfs.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

class StoreTransaction : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        file = dir / "store.db";
        // Leaves a closed file with one record, die_a, which is the state a failed transaction
        // must preserve.
        Store::open(file)->setString("level0", "die_a");
    }
    // What a death writes: the chapter's list and the die tag's record.
    static void death(Store& store) {
        store.inOneTransaction([&] {
            // Reads inside the transaction must see its own writes: die_a is read, extended and
            // read back before anything is committed.
            store.setString("level0", store.getString("level0", "") + ",die_b");
            EXPECT_EQ(store.getString("level0", ""), "die_a,die_b") << "reads see the writes before them";
            // The inner call joins the outer transaction; SQLite refuses a BEGIN inside another,
            // and a commit of its own would split the group.
            store.inOneTransaction([&] { store.setInt("die_b", 1); });
        });
    }
    std::filesystem::path file;
};

}  // namespace

TEST_F(StoreTransaction, EveryWriteReachesTheFile) {
    {
        auto store = Store::open(file);
        death(*store);
        EXPECT_TRUE(store->saving());
        store->setInt("after", 2);
    }
    auto store = Store::open(file);
    EXPECT_EQ(store->getString("level0", ""), "die_a,die_b");
    EXPECT_EQ(store->getInt("die_b", 0), 1);
    EXPECT_EQ(store->getInt("after", 0), 2) << "writes after the transaction are their own again";
}

TEST_F(StoreTransaction, ADiskThatFillsKeepsTheWritesInMemoryAndTheFileAsItWas) {
    {
        FaultVfs vfs(FaultVfs::Fault::None);
        auto store = Store::open(file);
        // Set after opening, so the store starts out saving and the failure falls on the
        // transaction.
        vfs.set(FaultVfs::Fault::DiskFull);
        death(*store);
        EXPECT_FALSE(store->saving());
        EXPECT_EQ(store->getString("level0", ""), "die_a,die_b");
        EXPECT_EQ(store->getInt("die_b", 0), 1);
        store->setInt("after", 2);
        EXPECT_EQ(store->getInt("after", 0), 2);
        // Lifted before the store closes, so a write still waiting for the disk could now slip
        // into the file; the reopened store shows that none does.
        vfs.set(FaultVfs::Fault::None);
    }
    auto store = Store::open(file);
    EXPECT_EQ(store->getString("level0", ""), "die_a") << "all of a transaction or none of it";
    EXPECT_FALSE(store->has("die_b"));
}

TEST_F(StoreTransaction, AStoreInMemoryTakesTheWritesAsTheyCome) {
    // The file can't be written from the start, so the nested calls have no database transaction
    // to run in and still have to apply each write.
    FaultVfs vfs(FaultVfs::Fault::ReadOnlyFile);
    auto store = Store::open(file);
    ASSERT_FALSE(store->saving());
    death(*store);
    EXPECT_EQ(store->getString("level0", ""), "die_a,die_b");
    EXPECT_EQ(store->getInt("die_b", 0), 1);
}

// A death's records in the file at once, their sync left to a job the game runs
// on a worker: the frame waits for no disk, and the writes after it are durable
// again.
TEST_F(StoreTransaction, ASyncedLaterTransactionLeavesOnlyItsOwnSyncToItsJob) {
    // Declared outside the block because the job is run once more after the store is gone.
    std::function<std::string()> job;
    {
        FaultVfs vfs(FaultVfs::Fault::None);
        auto store = Store::open(file);
        // Read after opening, so syncs done by the open itself are left out.
        const int before = FaultVfs::syncs();
        job = store->inOneTransactionSyncedLater([&] { death(*store); });
        EXPECT_EQ(FaultVfs::syncs(), before) << "the commit waits for no disk";
        EXPECT_EQ(store->getString("level0", ""), "die_a,die_b") << "readable at once";
        EXPECT_EQ(store->getInt("die_b", 0), 1);
        // An empty string is the job's report of success.
        EXPECT_EQ(job(), "");
        store->setInt("after", 2);
        EXPECT_GT(FaultVfs::syncs(), before) << "the next write syncs as before";
    }
    // The store and the fault layer have both been destroyed here, so the job must not depend on
    // either.
    EXPECT_EQ(job(), "") << "a log folded into the file on closing needs no sync";
    auto store = Store::open(file);
    EXPECT_EQ(store->getString("level0", ""), "die_a,die_b");
    EXPECT_EQ(store->getInt("die_b", 0), 1);
    EXPECT_EQ(store->getInt("after", 0), 2);
}

TEST_F(StoreTransaction, ASyncedLaterTransactionInMemoryHasNothingToSync) {
    FaultVfs vfs(FaultVfs::Fault::ReadOnlyFile);
    auto store = Store::open(file);
    ASSERT_FALSE(store->saving());
    const auto job = store->inOneTransactionSyncedLater([&] { death(*store); });
    EXPECT_EQ(store->getInt("die_b", 0), 1);
    // Callers can run the job without asking whether the store saves: with no file behind it, it
    // reports success.
    EXPECT_EQ(job(), "");
}

// A store that never waits for the disk stays so after a death's transaction.
TEST_F(StoreTransaction, ASyncedLaterTransactionLeavesAnUnsyncedStoreUnsynced) {
    FaultVfs vfs(FaultVfs::Fault::None);
    auto store = Store::open(file, StoreSync::Unsynced);
    const int before = FaultVfs::syncs();
    const auto job = store->inOneTransactionSyncedLater([&] { death(*store); });
    // This write follows the deferred transaction, so it would raise the count if the store had
    // been switched to syncing afterwards.
    store->setInt("after", 2);
    EXPECT_EQ(FaultVfs::syncs(), before);
    EXPECT_EQ(job(), "");
    EXPECT_EQ(store->getInt("die_b", 0), 1);
}
