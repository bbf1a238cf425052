#include "platform/store/store_file.h"

#include <string_view>

namespace tv {
namespace {

std::string describe(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// The single text a one-row pragma answers, or nothing when it fails.
bool pragmaAnswer(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = describe(db, sql);
        return false;
    }
    SqliteStatement st(raw);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) {
        error = describe(db, sql);
        return false;
    }
    const auto* text = sqlite3_column_text(st.get(), 0);
    answer = text ? reinterpret_cast<const char*>(text) : "";
    return true;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = describe(db, sql);
    return false;
}

// Long enough to outwait another process's write, short enough not to stall play.
constexpr int kBusyWaitMs = 1000;

// The value column has no declared type, so SQLite keeps integers as integers and
// text as text: one key space, and the stored kind is the record's kind.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value)";

bool prepare(sqlite3* db, bool onDisk, std::string& error) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyWaitMs);
    std::string answer;
    if (!pragmaAnswer(db, "PRAGMA quick_check", answer, error)) return false;
    if (answer != "ok") {
        error = "quick_check: " + answer;
        return false;
    }
    if (onDisk) {
        if (sqlite3_db_readonly(db, "main") == 1) {
            error = "the file is read-only";
            return false;
        }
        if (!pragmaAnswer(db, "PRAGMA journal_mode=WAL", answer, error)) return false;
        if (answer != "wal") {
            error = "journal_mode is " + answer + ", not wal";
            return false;
        }
    }
    return exec(db, "PRAGMA synchronous=FULL", error) && exec(db, kSchema, error);
}

// A failed file is moved aside for a post-mortem: closing must neither fold the
// log into it nor delete the log.
void leaveFilesAsTheyAre(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

bool lockedOut(sqlite3* db) {
    const int primary = sqlite3_errcode(db) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

OpenedStore openWith(const char* name, bool onDisk) {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    OpenedStore out;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name, &raw, kFlags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        out.error = describe(raw, "open");
        return out;
    }
    if (!prepare(db.get(), onDisk, out.error)) {
        out.heldElsewhere = lockedOut(db.get());
        leaveFilesAsTheyAre(db.get());
        return out;
    }
    out.db = std::move(db);
    return out;
}

}  // namespace

OpenedStore openStoreFile(const std::filesystem::path& file) { return openWith(file.c_str(), true); }

OpenedStore openMemoryStore() { return openWith(":memory:", false); }

}  // namespace tv
