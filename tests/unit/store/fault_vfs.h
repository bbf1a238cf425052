/*
 * Works by putting its own small file object in front of the real one and passing each call on,
 * except those the chosen fault refuses. The callbacks are static and share one set of static
 * fields, so only one FaultVfs may live at a time: a second would take the first as the real VFS
 * and call itself without end. Create it before opening a database and close that database before
 * it is destroyed.
 */
#pragma once
#include <sqlite3.h>

#include <cstring>
#include <string>

// A shim over the system's default SQLite VFS, registered as the default while a
// FaultVfs lives, that makes the disk behave as full or the store file as
// read-only; the real files underneath are untouched.
class FaultVfs {
public:
    enum class Fault { None, DiskFull, ReadOnlyFile };

    explicit FaultVfs(Fault fault) {
        // Must come before registering, while the default is still the real VFS.
        real_ = sqlite3_vfs_find(nullptr);
        fault_ = fault;
        // Starting from a copy keeps the real functions for whatever is not replaced, such as
        // deleting files.
        vfs_ = *real_;
        vfs_.zName = "tv-fault";
        // SQLite allocates this many bytes per open file: the shim's File first and the real file
        // object right behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the real VFS again makes it the default once more.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds a pointer to vfs_ while it is registered, so the object must not be copied.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // DiskFull is checked on each write and so also hits files already open, while ReadOnlyFile is
    // looked at only on opening and must be set before that.
    void set(Fault fault) { fault_ = fault; }

    // How many writes the shim refused.
    static int refusedWrites() { return refused_; }
    // How many times SQLite asked for a file to reach the disk.
    static int syncs() { return syncs_; }

private:
    // base has to stay the first member, because SQLite passes a sqlite3_file pointer that of()
    // casts back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // Also used by shmMap, so the count covers refused growth of the shared memory as well as
    // refused writes.
    static int refuse(int code) {
        ++refused_;
        return code;
    }

    static int close(sqlite3_file* f) {
        File* file = of(f);
        // The real file has no methods if its open failed, and then there is nothing to close.
        const int rc = file->real()->pMethods ? file->real()->pMethods->xClose(file->real()) : SQLITE_OK;
        return rc;
    }
    static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return of(f)->real()->pMethods->xRead(of(f)->real(), p, n, at);
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        if (fault_ == Fault::DiskFull) return refuse(SQLITE_FULL);
        return of(f)->real()->pMethods->xWrite(of(f)->real(), p, n, at);
    }
    // Passes through even when the disk counts as full.
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        ++syncs_;
        return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
    }
    static int lock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xLock(of(f)->real(), level); }
    static int unlock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); }
    static int checkReserved(sqlite3_file* f, int* out) {
        return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
    }
    // A full disk cannot grow the shared-memory index: what the unix VFS answers then.
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        if (fault_ == Fault::DiskFull) return refuse(SQLITE_IOERR_SHMSIZE);
        return of(f)->real()->pMethods->xShmMap(of(f)->real(), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
    static int shmUnmap(sqlite3_file* f, int del) { return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), del); }

    static const sqlite3_io_methods* methods() {
        // The leading 2 is the interface version: it includes the shared-memory calls, which
        // write-ahead logging needs, but not the two memory-mapping calls left null at the end.
        static const sqlite3_io_methods m = {
            2,    &close,       &read,     &write,     &truncate,   &sync,     &fileSize,
            &lock, &unlock,     &checkReserved, &fileControl, &sectorSize, &deviceCharacteristics,
            &shmMap, &shmLock,  &shmBarrier, &shmUnmap, nullptr,     nullptr,
        };
        return &m;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = of(f);
        // Cleared so that pMethods reads as null if the real open fails before filling it in.
        std::memset(file->real(), 0, static_cast<std::size_t>(real_->szOsFile));
        file->base.pMethods = nullptr;
        int wanted = flags;
        // Only the main database is affected; journals and other files keep their flags.
        // Read-write and create must both go, as neither combines with read-only.
        if (fault_ == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
            wanted &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            wanted |= SQLITE_OPEN_READONLY;
        }
        // Passes real_ and not the shim's own VFS, whose pAppData was cleared.
        const int rc = real_->xOpen(real_, name, file->real(), wanted, outFlags);
        // SQLite calls xClose on a file whose methods are set, even after a failed open, so they
        // are set only when the real file has some to forward to.
        if (file->real()->pMethods) file->base.pMethods = methods();
        return rc;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline Fault fault_ = Fault::None;
    // The counters are not reset by the constructor, so compare them with a value read beforehand.
    static inline int refused_ = 0;
    static inline int syncs_ = 0;
    sqlite3_vfs vfs_{};
};
