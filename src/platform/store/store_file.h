#pragma once
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handle.h"

namespace tv {

struct OpenedStore {
    SqliteDb db;        // null on failure
    std::string error;  // what went wrong
    bool heldElsewhere = false;  // locked by another process: busy, not broken
};

// Opens (or makes) the store's database and proves it usable: a passing
// quick_check, WAL journal, synchronous=FULL and the records table.
OpenedStore openStoreFile(const std::filesystem::path& file);

// The same set-up on a private in-memory database, the last resort.
OpenedStore openMemoryStore();

}  // namespace tv
