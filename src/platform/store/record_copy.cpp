#include "platform/store/record_copy.h"

#include <unordered_map>

#include "platform/store/sqlite_handle.h"

namespace tv {
namespace {

SqliteStatement prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return SqliteStatement(raw);
}

// Reads rows until the end or the first error; calls `take` for each.
template <typename Take>
void scan(sqlite3* db, const char* sql, Take take) {
    SqliteStatement st = prepared(db, sql);
    if (!st) return;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!text) continue;
        take(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 0))),
             sqlite3_value_dup(sqlite3_column_value(st.get(), 1)));
    }
}

}  // namespace

std::vector<SavedRecord> readRecords(sqlite3* db) {
    std::vector<SavedRecord> out;
    std::unordered_map<std::string, std::size_t> at;
    scan(db, "SELECT key, value FROM records NOT INDEXED ORDER BY rowid", [&](std::string key, sqlite3_value* v) {
        const auto [it, fresh] = at.emplace(key, out.size());
        if (fresh)
            out.push_back({std::move(key), std::unique_ptr<sqlite3_value, SqliteValueFreer>(v)});
        else
            out[it->second].value.reset(v);
    });
    scan(db, "SELECT key, value FROM records NOT INDEXED ORDER BY rowid DESC", [&](std::string key, sqlite3_value* v) {
        if (at.emplace(key, out.size()).second)
            out.push_back({std::move(key), std::unique_ptr<sqlite3_value, SqliteValueFreer>(v)});
        else
            sqlite3_value_free(v);
    });
    return out;
}

std::vector<SavedRecord> readRecordsFrom(const std::filesystem::path& file) {
    // A full disk cannot make the shared-memory index a reader of the log needs;
    // in exclusive mode the index lives in the heap instead, but that takes a
    // connection that may write (query_only keeps it from doing so). A writable
    // schema lets a cut-off file be read up to where it ends.
    struct Way {
        int flags;
        const char* setUp;
    };
    constexpr Way kWays[] = {
        {SQLITE_OPEN_READONLY, "PRAGMA writable_schema=ON"},
        {SQLITE_OPEN_READWRITE, "PRAGMA query_only=1; PRAGMA writable_schema=ON; PRAGMA locking_mode=EXCLUSIVE"},
    };
    std::vector<SavedRecord> best;
    for (const Way& way : kWays) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw, way.flags | SQLITE_OPEN_NOMUTEX, nullptr);
        SqliteDb db(raw);
        if (rc != SQLITE_OK) continue;
        // A reader must never fold the log into a file it only salvages from.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int persist = 1;
        sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        sqlite3_exec(db.get(), way.setUp, nullptr, nullptr, nullptr);
        std::vector<SavedRecord> read = readRecords(db.get());
        if (read.size() > best.size()) best = std::move(read);
    }
    return best;
}

bool writeRecords(sqlite3* db, const std::vector<SavedRecord>& records, std::string& error) {
    auto fail = [&] {
        error = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    SqliteStatement put = prepared(db, "INSERT OR REPLACE INTO records(key, value) VALUES(?1, ?2)");
    if (!put) return fail();
    for (const auto& r : records) {
        sqlite3_reset(put.get());
        sqlite3_bind_text(put.get(), 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        sqlite3_bind_value(put.get(), 2, r.value.get());
        if (sqlite3_step(put.get()) != SQLITE_DONE) return fail();
    }
    put.reset();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

}  // namespace tv
