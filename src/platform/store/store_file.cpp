#include "platform/store/store_file.h"

#include <fstream>
#include <string_view>

namespace tv {
namespace {

std::string describe(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

struct Failure {
    std::string error;
    StoreFault fault = StoreFault::None;
    explicit operator bool() const { return fault != StoreFault::None; }
};

Failure failed(sqlite3* db, std::string_view what) {
    return {describe(db, what), faultOf(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM)};
}

// The rows a pragma answers, joined by "; ", or the failure.
Failure pragmaAnswer(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return failed(db, sql);
    SqliteStatement st(raw);
    answer.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st.get(), 0);
        if (!answer.empty()) answer += "; ";
        answer += text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc != SQLITE_DONE) return failed(db, sql);
    return {};
}

Failure exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return failed(db, sql);
}

// Long enough to outwait another process's write, short enough not to stall play.
constexpr int kBusyWaitMs = 1000;

// The value column has no declared type, so SQLite keeps integers as integers and
// text as text: one key space, and the stored kind is the record's kind.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value)";

// A key index that lost or garbled entries lets a key be written twice; the
// newest row is the one the game wrote last.
constexpr const char* kRebuildIndex =
    "BEGIN IMMEDIATE;"
    "DELETE FROM records WHERE rowid NOT IN (SELECT max(rowid) FROM records NOT INDEXED GROUP BY key);"
    "REINDEX records;"
    "COMMIT";

// The store is tiny, so the full check (which also compares every index with its
// table) costs nothing worth saving.
Failure checked(sqlite3* db, bool& repaired) {
    std::string answer;
    if (auto f = pragmaAnswer(db, "PRAGMA integrity_check", answer)) return f;
    if (answer == "ok") return {};
    const std::string found = answer;
    if (exec(db, kRebuildIndex)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return {"integrity_check: " + found, StoreFault::Corrupt};
    }
    if (auto f = pragmaAnswer(db, "PRAGMA integrity_check", answer)) return f;
    if (answer != "ok") return {"integrity_check: " + found, StoreFault::Corrupt};
    repaired = true;
    return {};
}

// SQLite opens a file whose header asks for a newer writer read-only. This game
// writes version 2 (WAL) and nothing else writes the store, so a higher number
// is a damaged byte, not a file to be left alone.
bool headerForbidsWriting(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    return in.read(header, sizeof header) && static_cast<unsigned char>(header[18]) > 2;
}

Failure prepare(sqlite3* db, const std::filesystem::path& file, StoreSync sync, bool& repaired) {
    const bool onDisk = !file.empty();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // Before the switch to WAL, which a new file makes with syncs of its own.
    if (auto f = exec(db, sync == StoreSync::Synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF")) return f;
    std::string answer;
    if (onDisk) {
        if (sqlite3_db_readonly(db, "main") == 1) return {"the file is read-only", StoreFault::Unwritable};
        if (auto f = pragmaAnswer(db, "PRAGMA journal_mode=WAL", answer)) return f;
        if (answer != "wal") return {"journal_mode is " + answer + ", not wal", StoreFault::Unwritable};
    }
    if (auto f = checked(db, repaired)) return f;
    if (auto f = exec(db, kSchema)) return f;
    // Proves that a write reaches the disk now, not at the first record of play.
    if (onDisk)
        if (auto f = exec(db, "PRAGMA user_version=1")) return f;
    return {};
}

// A failed file is left for a post-mortem or a later try: closing must neither
// fold the log into it nor delete the log.
void leaveFilesAsTheyAre(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// An empty `file` is the in-memory store.
OpenedStore openWith(const std::filesystem::path& file, StoreSync sync) {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    OpenedStore out;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &raw, kFlags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        out.error = describe(raw, "open");
        out.fault = faultOf(rc);
        return out;
    }
    if (auto f = prepare(db.get(), file, sync, out.repaired)) {
        out.error = f.error;
        out.fault = f.fault;
        // The header is only read at the first statement, so this shows late.
        if (out.fault == StoreFault::Unwritable && !file.empty() && headerForbidsWriting(file)) {
            out.error = "the header's write version is damaged (" + f.error + ")";
            out.fault = StoreFault::Corrupt;
        }
        leaveFilesAsTheyAre(db.get());
        return out;
    }
    out.db = std::move(db);
    return out;
}

}  // namespace

StoreFault faultOf(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return StoreFault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreFault::Busy;
    // A plain error at opening is SQLite refusing what it read (an unsupported
    // file format, a records table of another shape); none comes from the disk.
    case SQLITE_ERROR:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return StoreFault::Corrupt;
    default: return StoreFault::Unwritable;
    }
}

OpenedStore openStoreFile(const std::filesystem::path& file, StoreSync sync) { return openWith(file, sync); }

OpenedStore openMemoryStore() { return openWith({}, StoreSync::Synced); }

}  // namespace tv
