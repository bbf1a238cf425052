#pragma once
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handle.h"
#include "platform/store/store_sync.h"

namespace tv {

// Why a store file could not be used. Only `Corrupt` is the file's own fault; every
// other kind is the disk's or the folder's, and the file must be left as it is.
enum class StoreFault {
    None,
    Busy,        // another process holds it
    Corrupt,     // SQLite finds it damaged or not a database, and a repair did not help
    Unwritable,  // I/O error, full disk, read-only file, cannot open or create
};

struct OpenedStore {
    SqliteDb db;        // null on failure
    std::string error;  // what went wrong
    StoreFault fault = StoreFault::None;
    bool repaired = false;  // index damage was found and rebuilt
};

// Opens (or makes) the store's database and proves it usable: WAL journal, a
// passing integrity_check (index-only damage is rebuilt first), synchronous=FULL
// (OFF when Unsynced), the records table and one write.
OpenedStore openStoreFile(const std::filesystem::path& file, StoreSync sync = StoreSync::Synced);

// The same set-up on a private in-memory database, the last resort.
OpenedStore openMemoryStore();

// The fault an SQLite result code stands for.
StoreFault faultOf(int code);

}  // namespace tv
