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
    // SQLite found the file damaged or not a database (ours too: a failed integrity check, a foreign
    // table). Every other failure (I/O, permissions, space, locks) says nothing about what the file holds.
    bool damage() const;
    // Damage found by our own checks.
    static SqliteError damaged(const std::string& what);

  private:
    int code_;
};

}  // namespace skraal::engine
