/*
 * Runs one compiled statement from start to finish on each call: parameters are bound, rows are
 * stepped through, and their columns are copied into values the caller owns. run(), firstValue()
 * and rows() all create a ResetOnExit before binding, so the statement is idle and unbound again
 * however the call ends. Any result code that is not expected goes through fail(), which throws
 * the connection's last error.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/prefs/SqliteError.h"

namespace skraal::engine {

namespace {

// Leaves the statement ready for its next use, also when reading a row throws.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        // Text is bound by pointer, so this drops pointers into the caller's strings; a reset
        // alone keeps the bindings.
        sqlite3_clear_bindings(statement);
    }
};

SqliteValue columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // Copied because SQLite's buffer is valid only until the next step or reset; the
            // explicit length keeps zero bytes inside the text.
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
        default:
            // Reals, blobs and NULL end here.
            return std::monostate{};
    }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::run(std::initializer_list<SqliteParam> params) {
    ResetOnExit reset{statement_};
    bind(params);
    while (step()) {
    }
}

std::optional<SqliteValue> SqliteStatement::firstValue(std::initializer_list<SqliteParam> params) {
    ResetOnExit reset{statement_};
    bind(params);
    // No row gives nullopt, while a row holding NULL gives a monostate value.
    if (!step()) return std::nullopt;
    return columnValue(statement_, 0);
}

std::vector<std::vector<SqliteValue>> SqliteStatement::rows(std::initializer_list<SqliteParam> params) {
    ResetOnExit reset{statement_};
    bind(params);
    std::vector<std::vector<SqliteValue>> out;
    const int columns = sqlite3_column_count(statement_);
    while (step()) {
        std::vector<SqliteValue>& row = out.emplace_back();
        for (int column = 0; column < columns; ++column) row.push_back(columnValue(statement_, column));
    }
    return out;
}

void SqliteStatement::bind(std::initializer_list<SqliteParam> params) {
    // SQLite numbers parameters from 1, so {key, value} fills ?1 and ?2.
    int index = 1;
    for (const SqliteParam& param : params) {
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            rc = sqlite3_bind_int64(statement_, index, *number);
        } else {
            // The text outlives the call, and the statement is reset before the call returns.
            // An empty view may have no data pointer, which SQLite would store as NULL instead of "".
            const std::string_view text = std::get<std::string_view>(param);
            const char* bytes = text.empty() ? "" : text.data();
            rc = sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) fail();
        ++index;
    }
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

void SqliteStatement::fail() {
    // The message is copied into the exception before unwinding resets the statement.
    throw SqliteError::last(db_);
}

}  // namespace skraal::engine
