#include "platform/store/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/log/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/record_copy.h"
#include "platform/store/store_file.h"

namespace tv {
namespace {

constexpr const char* kUpsert = "INSERT INTO records(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite reads a null pointer as SQL NULL; an empty view is still a text.
const char* textOf(std::string_view s) { return s.data() ? s.data() : ""; }

SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (db && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        logger().error(std::string("store: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
    return SqliteStatement(raw);
}

// Syncing any descriptor of a file syncs the file. A log that is gone was folded
// into the database by a checkpoint, which synced it.
std::string syncFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? "" : "cannot open " + file.string() + ": " + std::strerror(errno);
    const bool synced = ::fsync(fd) == 0;
    const std::string why = synced ? "" : "cannot sync " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return why;
}

// synchronous=FULL's number in PRAGMA synchronous.
constexpr int kSyncFull = 2;

// The connection's PRAGMA synchronous, -1 when it cannot be read.
int synchronousLevel(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA synchronous", -1, &raw, nullptr) != SQLITE_OK) return -1;
    const SqliteStatement st(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : -1;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

void removeWithCompanions(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(withSuffix(file, suffix), ec);
}

SqliteDb memoryWith(const std::vector<SavedRecord>& records) {
    OpenedStore memory = openMemoryStore();
    if (!memory.db) {
        logger().error("store: cannot even open a store in memory: " + memory.error);
        return nullptr;
    }
    std::string error;
    if (!writeRecords(memory.db.get(), records, error))
        logger().error("store: cannot copy the records into memory: " + error);
    return std::move(memory.db);
}

// The replacement is made whole beside the damaged file before anything is
// renamed, so a failure on the way (a full disk, a kill) leaves the damaged file
// where it was, to be tried again next time, and never a second file set aside.
bool replaceCorrupt(const std::filesystem::path& file, const std::vector<SavedRecord>& records, StoreSync sync,
                    std::string& error) {
    const std::filesystem::path fresh = withSuffix(file, ".new");
    removeWithCompanions(fresh);
    {
        OpenedStore made = openStoreFile(fresh, sync);
        if (!made.db) {
            error = "cannot make " + fresh.string() + ": " + made.error;
            removeWithCompanions(fresh);
            return false;
        }
        if (!writeRecords(made.db.get(), records, error)) {
            error = "cannot fill " + fresh.string() + ": " + error;
            made.db.reset();
            removeWithCompanions(fresh);
            return false;
        }
        // Closing the only connection folds the log into the file and deletes it.
    }
    std::error_code ec;
    const auto aside = moveAside(file, std::chrono::system_clock::now(), ec);
    if (ec) {
        error = "cannot move it to " + aside.string() + ": " + ec.message();
        removeWithCompanions(fresh);
        return false;
    }
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        error = "cannot rename " + fresh.string() + ": " + ec.message();
        std::error_code back;
        std::filesystem::rename(aside, file, back);
        return false;
    }
    logger().error("store: " + file.string() + " was damaged; moved it to " + aside.string() + " and kept " +
                   std::to_string(records.size()) + " readable records in a fresh store");
    return true;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, StoreSync sync) {
    OpenedStore opened = openStoreFile(file, sync);
    if (opened.repaired) logger().warning("store: rebuilt the damaged key index of " + file.string());
    if (opened.db) return std::unique_ptr<Store>(new Store(std::move(opened.db), false, {}));

    std::vector<SavedRecord> records;
    if (opened.fault != StoreFault::Busy) records = readRecordsFrom(file);
    if (opened.fault == StoreFault::Corrupt) {
        std::string error;
        if (replaceCorrupt(file, records, sync, error)) {
            OpenedStore reopened = openStoreFile(file, sync);
            if (reopened.db) return std::unique_ptr<Store>(new Store(std::move(reopened.db), false, {}));
            opened.error = reopened.error;
        } else {
            opened.error += "; " + error;
        }
    }
    logger().error("store: cannot save to " + file.string() + " (" + opened.error + "); playing on with " +
                   std::to_string(records.size()) + " records in memory, not saved");
    return std::unique_ptr<Store>(new Store(memoryWith(records), true, opened.error));
}

Store::Store(SqliteDb db, bool inMemory, std::string why) : db_(std::move(db)), inMemory_(inMemory), why_(std::move(why)) {
    prepareStatements();
}

void Store::prepareStatements() {
    set_ = prepare(db_.get(), kUpsert);
    get_ = prepare(db_.get(), "SELECT value FROM records WHERE key = ?1");
    remove_ = prepare(db_.get(), "DELETE FROM records WHERE key = ?1");
    eraseAll_ = prepare(db_.get(), "DELETE FROM records");
    keys_ = prepare(db_.get(), "SELECT key FROM records ORDER BY key");
}

// Play must not lose what it just wrote: the records read back from the file
// (or what is left of them) go on in memory, and so does every later write. An
// open transaction is rolled back first and its writes made again in memory.
void Store::moveToMemory(const std::string& why) {
    if (inTransaction_ && db_) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    std::vector<SavedRecord> records = db_ ? readRecords(db_.get()) : std::vector<SavedRecord>{};
    logger().error("store: stopped saving (" + why + "); playing on with " + std::to_string(records.size()) +
                   " records in memory");
    SqliteDb memory = memoryWith(records);
    set_.reset(), get_.reset(), remove_.reset(), eraseAll_.reset(), keys_.reset();
    db_ = std::move(memory);
    inMemory_ = true;
    why_ = why;
    prepareStatements();
    inTransaction_ = false;
    for (const Change& change : std::exchange(transaction_, {})) apply(change);
}

sqlite3_stmt* Store::bound(const SqliteStatement& st, std::string_view key) const {
    if (!st) return nullptr;
    sqlite3_reset(st.get());
    sqlite3_clear_bindings(st.get());
    sqlite3_bind_text(st.get(), 1, textOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return st.get();
}

bool Store::run(const SqliteStatement& st, std::string_view verb, std::string_view key) {
    if (!st) return true;
    const bool ok = sqlite3_step(st.get()) == SQLITE_DONE;
    if (!ok)
        logger().error("store: " + std::string(verb) + " \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_.get()));
    sqlite3_reset(st.get());
    return ok;
}

bool Store::apply(const Change& c) {
    switch (c.kind) {
    case Change::Kind::Int: {
        auto* st = bound(set_, c.key);
        if (!st) return true;
        sqlite3_bind_int64(st, 2, c.number);
        return run(set_, "writing", c.key);
    }
    case Change::Kind::String: {
        auto* st = bound(set_, c.key);
        if (!st) return true;
        sqlite3_bind_text(st, 2, textOf(c.text), static_cast<int>(c.text.size()), SQLITE_TRANSIENT);
        return run(set_, "writing", c.key);
    }
    case Change::Kind::Remove:
        return !bound(remove_, c.key) || run(remove_, "removing", c.key);
    case Change::Kind::EraseAll:
        return run(eraseAll_, "erasing", "every record");
    }
    return true;
}

void Store::write(Change change) {
    if (apply(change)) {
        if (inTransaction_) transaction_.push_back(std::move(change));
        return;
    }
    const int code = db_ ? sqlite3_extended_errcode(db_.get()) : SQLITE_NOMEM;
    // Another process holding the file for a moment is no reason to stop saving.
    if (inMemory_ || faultOf(code) == StoreFault::Busy) return;
    const bool erasing = change.kind == Change::Kind::EraseAll;
    const std::string verb = erasing ? "erasing" : change.kind == Change::Kind::Remove ? "removing" : "writing";
    moveToMemory(verb + " \"" + (erasing ? std::string("every record") : change.key) + "\": " + sqlite3_errstr(code));
    apply(change);
}

void Store::setInt(std::string_view key, long long v) { write({Change::Kind::Int, std::string(key), v, {}}); }

void Store::setString(std::string_view key, std::string_view v) {
    write({Change::Kind::String, std::string(key), 0, std::string(v)});
}

void Store::remove(std::string_view key) { write({Change::Kind::Remove, std::string(key), 0, {}}); }

void Store::eraseAll() { write({Change::Kind::EraseAll, {}, 0, {}}); }

void Store::inOneTransaction(const std::function<void()>& writes) {
    // In memory there is nothing to sync; a file held by another process takes
    // the writes one by one, as it would without a transaction.
    if (inTransaction_ || inMemory_ || !db_ ||
        sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writes();
        return;
    }
    inTransaction_ = true;
    writes();
    if (!inTransaction_) return;  // a write failed and moved everything to memory
    const int rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        inTransaction_ = false;
        transaction_.clear();
        return;
    }
    moveToMemory(std::string("committing: ") + sqlite3_errstr(sqlite3_extended_errcode(db_.get())));
}

// WAL with synchronous=NORMAL commits into the log without a sync; the log is
// synced before any checkpoint copies it into the database. A store that syncs
// no commit (StoreSync::Unsynced) has nothing to leave for later.
std::function<std::string()> Store::inOneTransactionSyncedLater(const std::function<void()>& writes) {
    auto nothingLeft = [] { return std::string(); };
    const int level = !inTransaction_ && !inMemory_ && db_ ? synchronousLevel(db_.get()) : -1;
    const bool deferred = level >= kSyncFull &&
                          sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    inOneTransaction(writes);
    if (!deferred || inMemory_) return nothingLeft;
    const std::string back = "PRAGMA synchronous=" + std::to_string(level);
    if (sqlite3_exec(db_.get(), back.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        logger().error(std::string("store: cannot make writes durable again: ") + sqlite3_errmsg(db_.get()));
    const char* wal = sqlite3_filename_wal(sqlite3_db_filename(db_.get(), "main"));
    if (!wal || !*wal) return nothingLeft;
    return [log = std::filesystem::path(wal)] { return syncFile(log); };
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
