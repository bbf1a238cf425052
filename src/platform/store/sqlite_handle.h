/*
 * Smart pointers that free SQLite connections and statements; sqlite3_close_v2 lets a connection
 * be closed before its statements are finalized.
 */
#pragma once
#include <sqlite3.h>

#include <memory>

namespace tv {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace tv
