#include "engine/prefs/SqliteConnection.h"

#include <sqlite3.h>

#include "engine/prefs/SqliteError.h"

namespace skraal::engine {

namespace {
// How long a write waits for another process (a second copy of the game) to release the file.
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

SqliteConnection::SqliteConnection(const std::string& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Even a failed open gives a handle (or none when out of memory) that must be closed.
        SqliteError error = db_ ? SqliteError::last(db_) : SqliteError(rc, sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

// close_v2 waits for statements still alive, so the order of destruction does not matter.
SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

void SqliteConnection::setCheckpointOnClose(bool enabled) {
    if (sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr) != SQLITE_OK)
        throw SqliteError::last(db_);
}

void SqliteConnection::execute(std::string_view sql) {
    SqliteStatement(db_, sql).run();
}

std::unique_ptr<SqliteStatement> SqliteConnection::prepare(std::string_view sql) {
    return std::make_unique<SqliteStatement>(db_, sql);
}

}  // namespace skraal::engine
