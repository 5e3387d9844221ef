#pragma once
// One open SQLite database. SQLite opens files lazily, so a file that is not a database is often only
// noticed by the first statement; callers treat any SqliteError on the connection the same way.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/SqliteStatement.h"

namespace skraal::engine {

enum class SqliteAccess {
    // Creates the file when missing; SQLite quietly falls back to reading when the file is write-protected.
    ReadWrite,
    // Reads, with the locks and the shared-memory index of the write-ahead log like any reader.
    ReadOnly,
    // Reads the file alone as a snapshot nothing else changes: no locks, no shared memory, no log. Works in
    // a read-only directory or on a full disk, but misses writes still in the log of a killed run.
    Snapshot,
};

class SqliteConnection {
  public:
    // Opens the database at `file`; ":memory:" is a private in-memory one. Throws SqliteError.
    explicit SqliteConnection(const std::string& file, SqliteAccess access = SqliteAccess::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Whether closing the last connection folds the write-ahead log into the file and deletes it. While a
    // file is still being checked this must be off, or a refused file would lose its log on close.
    void setCheckpointOnClose(bool enabled);
    // Whether SQLite could only open the file for reading.
    bool readOnly() const;
    // Runs SQL without parameters (schema, pragmas). Throws SqliteError.
    void execute(std::string_view sql);
    std::unique_ptr<SqliteStatement> prepare(std::string_view sql);

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace skraal::engine
