#pragma once
// A disk that fails the way real ones do, under SQLite's own file layer: while a FaultyDisk lives, every
// database opened goes through it (it wraps the "unix" layer and is made the default). The tests run as
// root, where permission bits deny nothing, so this is how they meet a full disk or a locked-away file.
// Connections opened through it must be closed before it goes.
namespace skraal::test {

enum class DiskFault {
    None,
    // No room to grow the shared-memory index of the write-ahead log, and every write fails as full.
    FullDisk,
    // The store opens for reading only, as SQLite opens a file this user may not write.
    WriteProtectedStore,
    // Every file opens for reading only, no file can be made, no shared-memory index can be opened.
    ReadOnlyDirectory,
    // The store cannot be opened at all: permission denied.
    UnreadableStore,
    // Every read of the store fails.
    ReadErrors,
};

class FaultyDisk {
  public:
    explicit FaultyDisk(DiskFault fault = DiskFault::None);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Changes the fault for the files already open as well (the disk fills up during play).
    void set(DiskFault fault);
};

}  // namespace skraal::test
