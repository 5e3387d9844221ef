#pragma once
// A failed SQLite call, with the library's result code and its own explanation ("file is not a database").
#include <stdexcept>
#include <string>

struct sqlite3;

namespace skraal::engine {

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The last failure on `db`, with the system's reason when the file itself could not be opened.
    static SqliteError last(sqlite3* db);

    // The extended SQLite result code.
    int code() const { return code_; }
    // The file may well be fine: it is locked by another process, or memory or disk ran short.
    bool transient() const;

  private:
    int code_;
};

}  // namespace skraal::engine
