#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/data_folder.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store_sync.h"

namespace tv {

// The persistent key-value store: integer and string records under string keys,
// one SQLite file. Every write is its own transaction, durable when Synced. An integer and a
// string record share one key space: writing one kind replaces the other.
class Store {
public:
    // Never fails. A file SQLite finds corrupt is rebuilt: index damage in place,
    // anything worse into a fresh file with every record still readable, the old
    // one moved aside. A file that cannot be written (full disk, read-only, I/O
    // error, held by another process) is left alone: its records are copied into
    // memory and play goes on there, unsaved (see saving()).
    static std::unique_ptr<Store> open(const std::filesystem::path& file, StoreSync sync = StoreSync::Synced);

    void setInt(std::string_view key, long long v);
    void setString(std::string_view key, std::string_view v);
    long long getInt(std::string_view key, long long def) const;            // a string record reads as def
    std::string getString(std::string_view key, std::string_view def) const;  // an int record reads as def
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void eraseAll();
    // Runs `writes` as one durable transaction: one sync for them all, and the
    // file gets all of them or none. Reads inside see the writes before them. A
    // write or the commit that fails moves the store to memory as a lone write
    // does, with every write of the transaction kept there. Nested: one transaction.
    void inOneTransaction(const std::function<void()>& writes);
    // The same transaction without waiting for the disk: its records are in the
    // file at once, readable and kept if the game is killed, and the returned job
    // (safe on any thread) syncs them so that a power cut keeps them too. The job
    // answers an error, or "" when they are on the disk (or the store is in memory).
    std::function<std::string()> inOneTransactionSyncedLater(const std::function<void()>& writes);
    std::vector<std::string> keys() const;  // sorted

    bool inMemory() const { return inMemory_; }
    // False once records stopped reaching the disk, at opening or when a write
    // failed later; the records go on in memory for this run.
    bool saving() const { return !inMemory_; }
    const std::string& notSavingWhy() const { return why_; }

private:
    // One write, kept while a transaction is open so it can be made again in memory.
    struct Change {
        enum class Kind { Int, String, Remove, EraseAll } kind;
        std::string key;
        long long number = 0;
        std::string text;
    };

    Store(SqliteDb db, bool inMemory, std::string why);
    void prepareStatements();
    sqlite3_stmt* bound(const SqliteStatement& st, std::string_view key) const;
    bool run(const SqliteStatement& st, std::string_view verb, std::string_view key);
    void moveToMemory(const std::string& why);
    bool apply(const Change& change);
    void write(Change change);

    SqliteDb db_;
    bool inMemory_;
    std::string why_;
    SqliteStatement set_, get_, remove_, eraseAll_, keys_;
    bool inTransaction_ = false;
    std::vector<Change> transaction_;  // the open transaction's writes so far
};

}  // namespace tv
