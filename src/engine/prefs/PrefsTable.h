#pragma once
// The schema and the prepared statements of one open preferences database: a single table of
// key -> value, where the value keeps the kind it was written with (integer or text).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/SqliteConnection.h"
#include "engine/prefs/SqliteStatement.h"

namespace skraal::engine {

class PrefsTable {
  public:
    // Opens or creates the store, checks it is intact and has our table. Throws SqliteError.
    explicit PrefsTable(const std::string& file);

    std::optional<SqliteValue> value(std::string_view key);
    bool contains(std::string_view key);
    // Each of these is its own transaction, committed when it returns. They throw SqliteError.
    void put(std::string_view key, SqliteParam value);
    void erase(std::string_view key);
    void eraseAll();

  private:
    SqliteConnection connection_;
    std::unique_ptr<SqliteStatement> select_;
    std::unique_ptr<SqliteStatement> contains_;
    std::unique_ptr<SqliteStatement> put_;
    std::unique_ptr<SqliteStatement> erase_;
    std::unique_ptr<SqliteStatement> eraseAll_;
};

}  // namespace skraal::engine
