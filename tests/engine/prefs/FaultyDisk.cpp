/*
 * Puts a layer between SQLite and its "unix" file layer that fails on demand. The constructor
 * copies the real layer's table, swaps in its own open and registers the copy as the default; open
 * then places a FaultyFile before the real handle, and the methods forward to that handle unless
 * the current fault says otherwise. The fault is one global: reads, writes and index mappings look
 * at it on each call, while the faults about permissions on a file are settled when it is opened.
 */
#include "tests/engine/prefs/FaultyDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace skraal::test {

namespace {

// One disk at a time: the layer is process-wide, like the files it serves.
DiskFault currentFault = DiskFault::None;
sqlite3_vfs* real = nullptr;
// SQLite keeps a pointer to the registered layer, so it needs storage that outlasts the
// constructor.
sqlite3_vfs faulty;

// Our handle, followed in the same allocation by the real layer's handle.
struct FaultyFile {
    // Must stay first: SQLite holds a pointer to this member, and the casts below turn it back
    // into the whole FaultyFile.
    sqlite3_file base;
    sqlite3_file* inner;
    bool store;  // the main database file, not its log or journal
};

sqlite3_file* inner(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->inner;
}
bool isStore(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->store;
}

// Closes the real handle only; the memory of both handles belongs to SQLite.
int fileClose(sqlite3_file* f) {
    return inner(f)->pMethods->xClose(inner(f));
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    // The log and journal stay readable; only the main file fails.
    if (currentFault == DiskFault::ReadErrors && isStore(f)) return SQLITE_IOERR_READ;
    return inner(f)->pMethods->xRead(inner(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Holds for every file, logs and journals included, since they share the disk.
    if (currentFault == DiskFault::FullDisk) return SQLITE_FULL;
    return inner(f)->pMethods->xWrite(inner(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xLock(inner(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (currentFault == DiskFault::FullDisk) return SQLITE_IOERR_SHMSIZE;
    if (currentFault == DiskFault::ReadOnlyDirectory) {
        // Leaves the reason in errno, as a refused system call would.
        errno = EACCES;
        return SQLITE_CANTOPEN;
    }
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    inner(f)->pMethods->xShmBarrier(inner(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag);
}
// No memory-mapped reads: every read goes through fileRead and its faults.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
// fileFetch hands out no mapping, so there is nothing to release.
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Version 3 tells SQLite that the shared-memory methods and the fetch pair are present. The
// entries are positional and must keep the order of SQLite's struct.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int denied() {
    errno = EACCES;
    return SQLITE_CANTOPEN;
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open has succeeded.
    ours->base.pMethods = nullptr;
    // Points just past our handle, into the room the constructor asked for through szOsFile.
    ours->inner = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->store = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool readOnlyHere = currentFault == DiskFault::ReadOnlyDirectory ||
                              (currentFault == DiskFault::WriteProtectedStore && ours->store);
    if (currentFault == DiskFault::UnreadableStore && ours->store) return denied();
    if (readOnlyHere && (flags & SQLITE_OPEN_READWRITE)) {
        std::error_code ec;
        // A missing file would have to be created, and so would the temporary file that a null
        // name asks for; both are refused.
        if (name == nullptr || !std::filesystem::exists(name, ec)) return denied();
        // The create flag goes along with read-write, as it has no meaning on a read-only open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The real layer gets its own table, not our copy, and reports through outFlags the access
    // actually given, so SQLite learns that the file came read-only.
    const int rc = real->xOpen(real, name, ours->inner, flags, outFlags);
    if (rc == SQLITE_OK) ours->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk(DiskFault fault) {
    real = sqlite3_vfs_find("unix");
    if (!real) std::abort();
    // What is not replaced below, such as deleting files and checking access, keeps running the
    // real layer's code.
    faulty = *real;
    faulty.zName = "skraal-faulty-disk";
    // SQLite allocates this many bytes for each handle: ours, then the real one.
    faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    faulty.pNext = nullptr;
    faulty.xOpen = open;
    currentFault = fault;
    // The 1 makes this the default layer, so connections that name no layer go through it. The
    // fault is set before that.
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    // Registering the real layer again with 1 makes it the default once more.
    sqlite3_vfs_register(real, 1);
    currentFault = DiskFault::None;
}

void FaultyDisk::set(DiskFault fault) {
    // A file already opened read-only stays so, because that was decided in open.
    currentFault = fault;
}

}  // namespace skraal::test
