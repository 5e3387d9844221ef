#pragma once
// The schema and the prepared statements of one open preferences database: a single table of
// key -> value, where the value keeps the kind it was written with (integer or text).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/SqliteConnection.h"
#include "engine/prefs/SqliteStatement.h"

namespace skraal::engine {

// One stored key and its value.
using PrefsEntry = std::pair<std::string, SqliteValue>;

class PrefsTable {
  public:
    // Opens the store, checks it is intact and has our table. Read-write creates a missing store and
    // refuses a file it could only open for reading. Throws SqliteError.
    explicit PrefsTable(const std::string& file, SqliteAccess access = SqliteAccess::ReadWrite);

    // Every stored key with its value.
    std::vector<PrefsEntry> entries();
    std::optional<SqliteValue> value(std::string_view key);
    bool contains(std::string_view key);
    // Each of these is its own transaction, committed when it returns. They throw SqliteError.
    void put(std::string_view key, SqliteParam value);
    void erase(std::string_view key);
    void eraseAll();

  private:
    void prepareStatements();

    SqliteConnection connection_;
    std::unique_ptr<SqliteStatement> all_;
    std::unique_ptr<SqliteStatement> select_;
    std::unique_ptr<SqliteStatement> contains_;
    std::unique_ptr<SqliteStatement> put_;
    std::unique_ptr<SqliteStatement> erase_;
    std::unique_ptr<SqliteStatement> eraseAll_;
};

}  // namespace skraal::engine
