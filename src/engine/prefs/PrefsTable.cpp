#include "engine/prefs/PrefsTable.h"

#include <sqlite3.h>

#include "engine/prefs/SqliteError.h"

namespace skraal::engine {

namespace {

// The checker's report is several lines under a banner; the log wants one line.
std::string oneLine(const std::string& report) {
    std::string out;
    std::size_t start = 0;
    while (start <= report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (!line.empty() && !line.starts_with("***")) out += (out.empty() ? "" : "; ") + line;
        start = end + 1;
    }
    return out;
}

// A store is small, so the full page check on open is cheap and catches damage that a header check misses.
void checkIntact(SqliteConnection& connection) {
    const std::optional<SqliteValue> verdict = connection.prepare("PRAGMA quick_check")->firstValue();
    const auto* text = verdict ? std::get_if<std::string>(&*verdict) : nullptr;
    if (!text || *text != "ok")
        throw SqliteError(SQLITE_CORRUPT, "failed its integrity check: " +
                                              (text ? oneLine(*text) : std::string("no verdict")));
}

}  // namespace

// Nothing is written to the file or its log until it has proved to be an intact store of ours (or a new
// one), so a file that is refused is moved aside exactly as it was found.
PrefsTable::PrefsTable(const std::string& file, SqliteAccess access) : connection_(file, access) {
    if (access != SqliteAccess::ReadWrite) {
        checkIntact(connection_);
        prepareStatements();
        return;
    }
    // A write-protected file would only fail at the first write, long after the saved values were read.
    if (connection_.readOnly()) throw SqliteError(SQLITE_READONLY, "the file is write-protected");
    connection_.setCheckpointOnClose(false);
    connection_.execute("PRAGMA synchronous = FULL");
    checkIntact(connection_);
    // No declared type on the value: it keeps the kind it was bound with (integer or text).
    connection_.execute(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    prepareStatements();
    // With FULL, a WAL commit is one log append and one fsync: it survives a killed process and a power cut.
    connection_.execute("PRAGMA journal_mode = WAL");
    connection_.setCheckpointOnClose(true);
}

void PrefsTable::prepareStatements() {
    try {
        all_ = connection_.prepare("SELECT key, value FROM prefs");
        select_ = connection_.prepare("SELECT value FROM prefs WHERE key = ?1");
        contains_ = connection_.prepare("SELECT 1 FROM prefs WHERE key = ?1");
        put_ = connection_.prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        erase_ = connection_.prepare("DELETE FROM prefs WHERE key = ?1");
        eraseAll_ = connection_.prepare("DELETE FROM prefs");
    } catch (const SqliteError& error) {
        // Our statements compile against every store of ours; a table of another shape is not one.
        if ((error.code() & 0xff) != SQLITE_ERROR) throw;
        throw SqliteError::damaged(std::string("holds another program's table: ") + error.what());
    }
}

std::vector<PrefsEntry> PrefsTable::entries() {
    std::vector<PrefsEntry> out;
    for (std::vector<SqliteValue>& row : all_->rows())
        if (auto* key = std::get_if<std::string>(&row[0]))
            out.emplace_back(std::move(*key), std::move(row[1]));
    return out;
}

std::optional<SqliteValue> PrefsTable::value(std::string_view key) {
    return select_->firstValue({key});
}

bool PrefsTable::contains(std::string_view key) {
    return contains_->firstValue({key}).has_value();
}

void PrefsTable::put(std::string_view key, SqliteParam value) {
    put_->run({key, value});
}

void PrefsTable::erase(std::string_view key) {
    erase_->run({key});
}

void PrefsTable::eraseAll() {
    eraseAll_->run();
}

}  // namespace skraal::engine
