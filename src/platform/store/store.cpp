#include "platform/store/store.h"

#include <chrono>

#include "platform/log/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/store_file.h"

namespace tv {
namespace {

constexpr const char* kUpsert = "INSERT INTO records(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite reads a null pointer as SQL NULL; an empty view is still a text.
const char* textOf(std::string_view s) { return s.data() ? s.data() : ""; }

SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        logger().error(std::string("store: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
    return SqliteStatement(raw);
}

bool anyStoreFile(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (std::filesystem::exists(file.string() + suffix, ec)) return true;
    return false;
}

SqliteDb openFresh(const std::filesystem::path& file, const std::string& why) {
    if (!anyStoreFile(file)) return nullptr;
    std::error_code ec;
    const auto aside = moveAside(file, std::chrono::system_clock::now(), ec);
    if (ec) {
        logger().error("store: " + file.string() + " is unusable (" + why + ") and cannot be moved to " +
                       aside.string() + ": " + ec.message());
        return nullptr;
    }
    logger().error("store: " + file.string() + " is unusable (" + why + "); moved it to " + aside.string() +
                   " and started a fresh store");
    OpenedStore fresh = openStoreFile(file);
    if (!fresh.db) logger().error("store: cannot make a fresh " + file.string() + ": " + fresh.error);
    return std::move(fresh.db);
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file) {
    OpenedStore opened = openStoreFile(file);
    // A store another process holds is healthy: never move it aside.
    if (!opened.db && !opened.heldElsewhere) opened.db = openFresh(file, opened.error);
    if (opened.db) return std::unique_ptr<Store>(new Store(std::move(opened.db), false));

    logger().error("store: cannot use " + file.string() + " (" + opened.error + "); records last only for this run");
    OpenedStore memory = openMemoryStore();
    if (!memory.db) logger().error("store: cannot even open a store in memory: " + memory.error);
    return std::unique_ptr<Store>(new Store(std::move(memory.db), true));
}

Store::Store(SqliteDb db, bool inMemory)
    : db_(std::move(db)),
      inMemory_(inMemory),
      set_(prepare(db_.get(), kUpsert)),
      get_(prepare(db_.get(), "SELECT value FROM records WHERE key = ?1")),
      remove_(prepare(db_.get(), "DELETE FROM records WHERE key = ?1")),
      eraseAll_(prepare(db_.get(), "DELETE FROM records")),
      keys_(prepare(db_.get(), "SELECT key FROM records ORDER BY key")) {}

sqlite3_stmt* Store::bound(const SqliteStatement& st, std::string_view key) const {
    if (!st) return nullptr;
    sqlite3_reset(st.get());
    sqlite3_clear_bindings(st.get());
    sqlite3_bind_text(st.get(), 1, textOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return st.get();
}

void Store::run(const SqliteStatement& st, std::string_view verb, std::string_view key) const {
    if (!st) return;
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        logger().error("store: " + std::string(verb) + " \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_.get()));
    sqlite3_reset(st.get());
}

void Store::setInt(std::string_view key, long long v) {
    if (auto* st = bound(set_, key)) {
        sqlite3_bind_int64(st, 2, v);
        run(set_, "writing", key);
    }
}

void Store::setString(std::string_view key, std::string_view v) {
    if (auto* st = bound(set_, key)) {
        sqlite3_bind_text(st, 2, textOf(v), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        run(set_, "writing", key);
    }
}

long long Store::getInt(std::string_view key, long long def) const {
    auto* st = bound(get_, key);
    if (!st) return def;
    long long out = def;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) out = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return out;
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    auto* st = bound(get_, key);
    if (!st) return std::string(def);
    std::string out(def);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_reset(st);
    return out;
}

bool Store::has(std::string_view key) const {
    auto* st = bound(get_, key);
    if (!st) return false;
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return found;
}

void Store::remove(std::string_view key) {
    if (bound(remove_, key)) run(remove_, "removing", key);
}

void Store::eraseAll() { run(eraseAll_, "erasing", "every record"); }

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    if (!keys_) return out;
    sqlite3_reset(keys_.get());
    while (sqlite3_step(keys_.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_.get(), 0));
        out.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(keys_.get(), 0)));
    }
    sqlite3_reset(keys_.get());
    return out;
}

}  // namespace tv
