#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/data_folder.h"
#include "platform/store/sqlite_handle.h"

namespace tv {

// The persistent key-value store: integer and string records under string keys,
// one SQLite file. Every write is its own durable transaction. An integer and a
// string record share one key space: writing one kind replaces the other.
class Store {
public:
    // Never fails: an unusable file is moved aside (logged) and a fresh store made;
    // if even that fails, the records live in memory for this run (logged).
    static std::unique_ptr<Store> open(const std::filesystem::path& file);

    void setInt(std::string_view key, long long v);
    void setString(std::string_view key, std::string_view v);
    long long getInt(std::string_view key, long long def) const;            // a string record reads as def
    std::string getString(std::string_view key, std::string_view def) const;  // an int record reads as def
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void eraseAll();
    std::vector<std::string> keys() const;  // sorted

    bool inMemory() const { return inMemory_; }

private:
    Store(SqliteDb db, bool inMemory);
    sqlite3_stmt* bound(const SqliteStatement& st, std::string_view key) const;
    void run(const SqliteStatement& st, std::string_view verb, std::string_view key) const;

    SqliteDb db_;
    bool inMemory_;
    SqliteStatement set_, get_, remove_, eraseAll_, keys_;
};

}  // namespace tv
