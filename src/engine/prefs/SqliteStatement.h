#pragma once
// One prepared statement, run to completion on every call so no read stays open between calls.
// Parameters are bound by position (?1, ?2, ...); nothing is ever spliced into the SQL text.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace skraal::engine {

using SqliteParam = std::variant<std::int64_t, std::string_view>;
// A stored value: an integer, a text, or (monostate) any other kind a foreign writer may have left.
using SqliteValue = std::variant<std::monostate, std::int64_t, std::string>;

class SqliteStatement {
  public:
    // Throws SqliteError when the SQL does not compile against this database.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Runs the statement through every row. Throws SqliteError.
    void run(std::initializer_list<SqliteParam> params = {});
    // The first column of the first row, or nothing when there is no row. Throws SqliteError.
    std::optional<SqliteValue> firstValue(std::initializer_list<SqliteParam> params = {});
    // Every row, each with its columns in order. Throws SqliteError.
    std::vector<std::vector<SqliteValue>> rows(std::initializer_list<SqliteParam> params = {});

  private:
    void bind(std::initializer_list<SqliteParam> params);
    // Steps once; true when a row is ready.
    bool step();
    [[noreturn]] void fail();

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace skraal::engine
