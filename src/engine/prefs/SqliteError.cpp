#include "engine/prefs/SqliteError.h"

#include <sqlite3.h>

#include <cstring>

namespace skraal::engine {

SqliteError SqliteError::last(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    std::string what = sqlite3_errmsg(db);
    // "unable to open database file" alone does not say whether the file is missing, a directory or locked
    // away.
    if ((code & 0xff) == SQLITE_CANTOPEN && sqlite3_system_errno(db) != 0)
        what += std::string(": ") + std::strerror(sqlite3_system_errno(db));
    return SqliteError(code, what);
}

bool SqliteError::damage() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteError SqliteError::damaged(const std::string& what) {
    return SqliteError(SQLITE_CORRUPT, what);
}

}  // namespace skraal::engine
