// Damages a real store in many ways (flipped bytes, lost pages, cut-off files,
// pages copied over others, a broken log) and opens each damaged copy as the game
// does, in a child process so a crash is counted rather than fatal. A store that
// SQLite still finds healthy must never be set aside and must keep its records;
// any store must open (repaired, or fresh with what could be read), never set more
// than one file aside, and open cleanly the next time.
//
// store_mutants WORK_DIR [MUTANTS [SEED]]; TV_SOAK_MUTANTS overrides MUTANTS.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {

// The mutations below cut, blank and copy in units of this size, which is SQLite's default page
// size. A store with another page size would be damaged across page borders instead of at them.
constexpr std::size_t kPage = 4096;
constexpr int kRecords = 120;

// A file that cannot be opened gives an empty string, the same value Reference uses for a store
// without a log.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a caller opens it through SQLite.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Ints, short texts and texts long enough to need overflow pages.
void fill(tv::Store& store, int from, int to) {
    // The remainder by 3 picks the kind: key0 is the int 0, key1 is 40 times 'b', key2 is 5000
    // times 'c'. With 120 records that makes 40 of each kind.
    for (int i = from; i < to; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) store.setInt(key, i * 1001);
        else store.setString(key, std::string(static_cast<std::size_t>(i % 3 == 1 ? 40 : 5000), static_cast<char>('a' + i % 26)));
    }
}

// Also holds a damaged copy: main copies a reference and lets a mutation change the two strings.
struct Reference {
    std::string db, wal;  // the wal empty for a checkpointed store
};

// A closed store, and one whose last records are still only in its log.
std::vector<Reference> references(const fs::path& work) {
    std::vector<Reference> out;
    const fs::path file = work / "ref.db";
    // Empties WORK_DIR with whatever it held before, so it must not name a folder with anything
    // worth keeping.
    fs::remove_all(work);
    fs::create_directories(work);
    {
        // The inner block closes the store before its file is read. That is why the log can be
        // recorded as empty.
        auto store = tv::Store::open(file);
        fill(*store, 0, kRecords);
    }
    out.push_back({bytesOf(file), {}});
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        tv::SqliteDb holder(raw);
        // This second connection is set not to fold the log into the main file when it closes. It
        // is declared before the store, so it also outlives it, and the store's close is not the
        // last one.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(raw, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        auto store = tv::Store::open(file);
        sqlite3_exec(raw, "SELECT count(*) FROM records", nullptr, nullptr, nullptr);  // holds the log open
        // Rewrites 18 existing keys (0, 7, ... 119) and adds none, so the store still has 120
        // records with or without its log.
        for (int i = 0; i < kRecords; i += 7) store->setString("key" + std::to_string(i), "changed in the log");
        // Both files are read while the store is still open, because closing could move the log's
        // content into the main file and remove the log.
        out.push_back({bytesOf(file), bytesOf(file.string() + "-wal")});
        store.reset();
    }
    // The references now live in memory alone, and the mutants' folders start from an empty work
    // folder.
    fs::remove_all(work);
    fs::create_directories(work);
    return out;
}

using Mutation = std::function<void(std::string& db, std::string& wal, std::mt19937& r)>;

// A number from 0 to n - 1. For n = 0 it gives 0, since n - 1 would wrap round to the largest
// size_t; that lets "cut log" accept an empty log.
std::size_t pick(std::mt19937& r, std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(r); }

// Changes one to eight places in [from, to). The XOR value runs from 1 to 255, so a single hit
// changes its byte, but two hits on one place can cancel out. Whether a mutant is really damaged
// is therefore left to healthy().
void flipBytes(std::string& s, std::mt19937& r, std::size_t from, std::size_t to) {
    if (to <= from) return;
    const int n = 1 + static_cast<int>(pick(r, 8));
    for (int i = 0; i < n; ++i) s[from + pick(r, to - from)] ^= static_cast<char>(1 + pick(r, 255));
}

// main walks this table in order, and a name ending in "log" makes it choose the reference that
// has a log, so a new log mutation must be named that way.
const std::vector<std::pair<const char*, Mutation>>& mutations() {
    static const std::vector<std::pair<const char*, Mutation>> table{
        {"flip bytes", [](auto& db, auto&, auto& r) { flipBytes(db, r, 0, db.size()); }},
        {"flip header", [](auto& db, auto&, auto& r) { flipBytes(db, r, 0, 100); }},
        {"flip in a page", [](auto& db, auto&, auto& r) {
             // Skips the first page, which holds the file header: with 3 pages the pick is 0 or 1
             // and the page 1 or 2. The file must have at least two pages, or the range would lie
             // past its end.
             const std::size_t page = 1 + pick(r, db.size() / kPage - 1);
             flipBytes(db, r, page * kPage, page * kPage + kPage);
         }},
        {"zero a page", [](auto& db, auto&, auto& r) {
             // The first page can be drawn too, which wipes the header and the schema's root.
             const std::size_t page = pick(r, db.size() / kPage);
             db.replace(page * kPage, kPage, std::string(kPage, '\0'));
         }},
        {"garbage page", [](auto& db, auto&, auto& r) {
             const std::size_t page = pick(r, db.size() / kPage);
             for (std::size_t i = 0; i < kPage; ++i) db[page * kPage + i] = static_cast<char>(pick(r, 256));
         }},
        {"page over page", [](auto& db, auto&, auto& r) {
             const std::size_t pages = db.size() / kPage;
             // Both draws may give the same page, which leaves the file as it was; healthy() then
             // counts it among the healthy ones.
             const std::size_t from = pick(r, pages), to = pick(r, pages);
             db.replace(to * kPage, kPage, db.substr(from * kPage, kPage));
         }},
        {"cut anywhere", [](auto& db, auto&, auto& r) { db.resize(pick(r, db.size())); }},
        {"cut at a page", [](auto& db, auto&, auto& r) { db.resize(pick(r, db.size() / kPage) * kPage); }},
        {"garbage tail", [](auto& db, auto&, auto& r) {
             // The length is drawn once, from 1 to 12288 bytes, so the file usually no longer ends
             // on a page border.
             for (std::size_t i = 0, n = 1 + pick(r, 3 * kPage); i < n; ++i) db += static_cast<char>(pick(r, 256));
         }},
        {"flip log", [](auto&, auto& wal, auto& r) { flipBytes(wal, r, 0, wal.size()); }},
        {"cut log", [](auto&, auto& wal, auto& r) { wal.resize(pick(r, wal.size())); }},
    };
    return table;
}

// SQLite reads the mutant without a complaint and can write it; `rows` is what
// it holds then (a file cut to nothing is a healthy, empty store).
bool healthy(const fs::path& dir, const Reference& mutant, int& rows) {
    // Works on its own copy, probe.db, because opening and writing it may change the files. Unlike
    // the store's opening, this runs in the parent process.
    rows = 0;
    const fs::path file = dir / "probe.db";
    writeBytes(file, mutant.db);
    if (!mutant.wal.empty()) writeBytes(file.string() + "-wal", mutant.wal);
    sqlite3* raw = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A sound database answers with the single row "ok"; otherwise the rows describe problems.
        // So the first row must be "ok" and the next step must find no further row.
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok" && sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        // Healthy means SQLite also writes it: a header can ask for a newer writer.
        ok = ok && sqlite3_exec(raw, "PRAGMA user_version=1", nullptr, nullptr, nullptr) == SQLITE_OK;
        // A file cut to nothing has no records table, so this prepare fails, rows stays 0 and the
        // store still counts as healthy.
        if (ok && sqlite3_prepare_v2(raw, "SELECT count(*) FROM records", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        // When ok is false the second prepare did not run and st still points to the statement
        // finalized above, so finalizing it here would free it twice.
        if (ok) sqlite3_finalize(st);
    }
    // SQLite usually hands back a connection even when opening fails, so the close stands outside
    // the success branch.
    sqlite3_close_v2(raw);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return ok;
}

// Counts a database moved aside together with its log and shared-memory file as one: names ending
// in "-wal" or "-shm" are left out.
int setAside(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        n += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    return n;
}

// What the child saw, sent back through a pipe.
struct Seen {
    // The fields stay plain ints because the struct crosses the pipe as raw bytes; a string or
    // pointer would mean nothing in the parent.
    int saving = 0;      // both opens saved
    int keys = 0;        // records at the first open
    int asideFirst = 0;  // files set aside by the first open
    int asideSecond = 0; // by the second
    int probeKept = 0;
};

// Runs in the child. The first store closes at the end of the inner block, so the second open
// starts from what reached the disk, as a new launch would.
Seen openAsTheGameDoes(const fs::path& dir) {
    Seen seen;
    const fs::path file = dir / "store.db";
    {
        auto store = tv::Store::open(file);
        seen.saving = store->saving();
        // Reads every listed record both as text and as an int and drops the values: the aim is to
        // touch damaged data and see whether reading it crashes.
        for (const auto& key : store->keys()) {
            ++seen.keys;
            (void)store->getString(key, "");
            (void)store->getInt(key, 0);
        }
        // Written after the keys are counted, so it does not add to seen.keys.
        store->setInt("probe", 42);
    }
    seen.asideFirst = setAside(dir);
    auto again = tv::Store::open(file);
    seen.saving = seen.saving && again->saving();
    seen.probeKept = again->getInt("probe", 0) == 42;
    // Counts the whole folder again, files from the first open included. Equal counts therefore
    // mean the second open moved nothing.
    seen.asideSecond = setAside(dir);
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: store_mutants WORK_DIR [MUTANTS [SEED]]\n";
        return 2;
    }
    const fs::path work = argv[1];
    int count = argc > 2 ? std::atoi(argv[2]) : 60;
    if (const char* env = std::getenv("TV_SOAK_MUTANTS")) count = std::atoi(env);
    // Without a SEED each run draws new damage. The summary prints the seed so a failing run can
    // be drawn again.
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::random_device{}();
    tv::logger().setSink(nullptr);

    const auto refs = references(work);
    // One generator serves the whole run, so a mutant depends on the draws before it. Replaying
    // mutant 37 takes the same seed and a count of at least 38.
    std::mt19937 random(seed);
    int crashes = 0, healthyCount = 0, healthySetAside = 0, healthyLost = 0, repairedInPlace = 0, setAsideOnce = 0,
        failures = 0;
    long keptRecords = 0, damagedCount = 0;
    const auto& table = mutations();
    for (int m = 0; m < count; ++m) {
        // Takes the mutations in turn: with 11 of them and 60 mutants, the first five run six
        // times and the others five.
        const std::size_t kind = static_cast<std::size_t>(m) % table.size();
        // The log's own mutations need the store that has one.
        const bool ofTheLog = std::string(table[kind].first).ends_with("log");
        const Reference& ref = refs[ofTheLog ? 1 : pick(random, refs.size())];
        Reference mutant = ref;
        table[kind].second(mutant.db, mutant.wal, random);
        const fs::path dir = work / ("m" + std::to_string(m));
        fs::create_directories(dir);
        int rows = 0;
        const bool isHealthy = healthy(dir, mutant, rows);
        // The untouched mutant is written afresh under the name the child opens, since the probe
        // copy was written to and removed.
        writeBytes(dir / "store.db", mutant.db);
        if (!mutant.wal.empty()) writeBytes(dir / "store.db-wal", mutant.wal);

        int fds[2];
        if (::pipe(fds) != 0) return 3;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            // The child leaves through _exit, so output the parent had buffered before the fork is
            // not flushed a second time. A short write gives exit code 4.
            const Seen seen = openAsTheGameDoes(dir);
            ::_exit(::write(fds[1], &seen, sizeof seen) == sizeof seen ? 0 : 4);
        }
        ::close(fds[1]);
        Seen seen;
        // The parent has closed its own write end by now. A child that dies before writing thus
        // gives end of file and got is false; with that end open, this read would wait for ever.
        const bool got = ::read(fds[0], &seen, sizeof seen) == sizeof seen;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string what = "mutant " + std::to_string(m) + " (" + table[kind].first + ")";
        const int failuresBefore = failures;
        auto fail = [&](const std::string& why) {
            ++failures;
            std::cout << "FAIL " << what << ": " << why << " (kept in " << dir.string() << ")\n";
        };
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++crashes;
            fail(WIFSIGNALED(status) ? "crashed with signal " + std::to_string(WTERMSIG(status)) : "did not finish");
            // Nothing usable came back, so the other checks are skipped. The mutant counts as
            // neither healthy nor damaged, and its folder stays.
            continue;
        }
        if (!seen.saving) fail("the store does not save on a healthy disk");
        if (!seen.probeKept) fail("a record written after opening was lost");
        if (seen.asideSecond != seen.asideFirst) fail("the second start set another file aside");
        if (seen.asideFirst > 1) fail("more than one file set aside");
        if (isHealthy) {
            ++healthyCount;
            if (seen.asideFirst) {
                ++healthySetAside;
                fail("a healthy store was set aside");
            }
            // Compared with what SQLite counted in this mutant, not with kRecords, because a
            // healthy mutant can hold fewer: an emptied file has 0.
            if (seen.keys != rows) {
                ++healthyLost;
                fail("a healthy store lost records: " + std::to_string(seen.keys));
            }
        } else {
            ++damagedCount;
            // Capped at the number written, so a damaged tree that lists extra keys cannot lift
            // the average.
            keptRecords += std::min(seen.keys, kRecords);
            if (seen.asideFirst) ++setAsideOnce;
            else ++repairedInPlace;
        }
        // A mutant that added a failure keeps its folder for inspection.
        if (failures == failuresBefore) fs::remove_all(dir);
    }
    std::cout << "store mutants (seed " << seed << "): " << count << " opened, " << crashes << " crashes; " << healthyCount
              << " still healthy, " << healthySetAside << " of them set aside, " << healthyLost << " lost records; "
              << damagedCount << " damaged: " << repairedInPlace << " repaired in place, " << setAsideOnce
              << " set aside once with " << (damagedCount ? keptRecords / damagedCount : 0) << " of " << kRecords
              << " records kept on average\n";
    // The whole run reports as one test, however many mutants failed.
    std::cout << (failures == 0 ? 1 : 0) << " passed, " << (failures == 0 ? 0 : 1) << " failed\n";
    if (failures == 0) fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
