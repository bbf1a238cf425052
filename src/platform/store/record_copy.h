#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tv {

struct SqliteValueFreer {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};

// One record as SQLite holds it, so an integer stays an integer and a text a text.
struct SavedRecord {
    std::string key;
    std::unique_ptr<sqlite3_value, SqliteValueFreer> value;
};

// Every record that can still be read from an open store, also from a damaged
// table: a scan from the first row up to the first unreadable page, then one from
// the last row down. Where a key appears twice the later row wins.
std::vector<SavedRecord> readRecords(sqlite3* db);

// The same from a store file opened read-only, leaving the file as it is; nothing
// when it cannot be opened at all.
std::vector<SavedRecord> readRecordsFrom(const std::filesystem::path& file);

// Writes the records into a store in one transaction; false with `error` set when
// any of them did not make it.
bool writeRecords(sqlite3* db, const std::vector<SavedRecord>& records, std::string& error);

}  // namespace tv
