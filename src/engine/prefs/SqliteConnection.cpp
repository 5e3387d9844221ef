#include "engine/prefs/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>

#include "engine/prefs/SqliteError.h"

namespace skraal::engine {

namespace {
// How long a write waits for another process (a second copy of the game) to release the file.
constexpr int kBusyTimeoutMs = 2000;

// "file:" and the path with every byte that could end it or start a parameter escaped.
std::string snapshotUri(const std::string& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}
}  // namespace

SqliteConnection::SqliteConnection(const std::string& file, SqliteAccess access) {
    int rc = SQLITE_OK;
    switch (access) {
        case SqliteAccess::ReadWrite:
            rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case SqliteAccess::ReadOnly:
            rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
            break;
        case SqliteAccess::Snapshot:
            rc = sqlite3_open_v2(snapshotUri(file).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
            break;
    }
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

bool SqliteConnection::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

void SqliteConnection::execute(std::string_view sql) {
    SqliteStatement(db_, sql).run();
}

std::unique_ptr<SqliteStatement> SqliteConnection::prepare(std::string_view sql) {
    return std::make_unique<SqliteStatement>(db_, sql);
}

}  // namespace skraal::engine
