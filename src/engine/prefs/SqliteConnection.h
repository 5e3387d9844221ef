#pragma once
// One open SQLite database. SQLite opens files lazily, so a file that is not a database is often only
// noticed by the first statement; callers treat any SqliteError on the connection the same way.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/SqliteStatement.h"

namespace skraal::engine {

class SqliteConnection {
  public:
    // Opens (creating when missing) the database at `file`; ":memory:" is a private in-memory one.
    // Throws SqliteError.
    explicit SqliteConnection(const std::string& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Whether closing the last connection folds the write-ahead log into the file and deletes it. While a
    // file is still being checked this must be off, or a refused file would lose its log on close.
    void setCheckpointOnClose(bool enabled);
    // Runs SQL without parameters (schema, pragmas). Throws SqliteError.
    void execute(std::string_view sql);
    std::unique_ptr<SqliteStatement> prepare(std::string_view sql);

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace skraal::engine
