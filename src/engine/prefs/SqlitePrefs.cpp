#include "engine/prefs/SqlitePrefs.h"

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/prefs/MoveAside.h"
#include "engine/prefs/SqliteError.h"

namespace skraal::engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kInMemory = ":memory:";
constexpr const char* kForThisRun = "; preferences last only for this run";

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path file, platform::Log& log) : file_(std::move(file)), log_(log) {
    if (file_.empty()) {
        playFromMemory({});
        return;
    }
    std::error_code ignored;  // a directory that cannot be made shows up as the open's own error
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ignored);
    try {
        table_ = std::make_unique<PrefsTable>(file_.string());
    } catch (const SqliteError& error) {
        recover(error);
    }
}

void SqlitePrefs::recover(const SqliteError& error) {
    const std::string problem =
        "Preferences store " + quoted(file_) + " cannot be used (" + error.what() + ")";
    std::error_code ec;
    if (!error.damage() || !fs::exists(fs::symlink_status(file_, ec))) {
        keepSaved(problem);
        return;
    }
    fs::path moved;
    try {
        moved = moveAside(file_);
    } catch (const fs::filesystem_error& e) {
        playFromMemory({});
        log_.error(problem + "; could not move it aside (" + e.code().message() + ")" + kForThisRun);
        return;
    }
    try {
        table_ = std::make_unique<PrefsTable>(file_.string());
        log_.error(problem + "; moved it to " + quoted(moved) + " and started a fresh store");
    } catch (const SqliteError& fresh) {
        playFromMemory({});
        log_.error(problem + "; moved it to " + quoted(moved) + " but could not start a fresh store (" +
                   fresh.what() + ")" + kForThisRun);
    }
}

// Space, permissions, locks or the disk itself failed, not the store: its saved values are read as well as
// they can be and played from memory, and the file is kept for the next start exactly as it is.
void SqlitePrefs::keepSaved(const std::string& problem) {
    std::string report = problem + "; it is left as it is";
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file_, ec))) {
        try {
            playFromMemory(readSaved());
            log_.error(report + " and its saved values are played from memory" + kForThisRun);
            return;
        } catch (const SqliteError& unreadable) {
            report += " but its saved values cannot be read either (" + std::string(unreadable.what()) + ")";
        }
    }
    playFromMemory({});
    log_.error(report + kForThisRun);
}

std::vector<PrefsEntry> SqlitePrefs::readSaved() {
    try {
        return PrefsTable(file_.string(), SqliteAccess::ReadOnly).entries();
    } catch (const SqliteError&) {
        // A reader needs the shared-memory index beside the file, which a read-only directory or a full
        // disk may not allow; the file alone still holds everything a clean exit left.
        return PrefsTable(file_.string(), SqliteAccess::Snapshot).entries();
    }
}

void SqlitePrefs::playFromMemory(const std::vector<PrefsEntry>& entries) {
    auto memory = std::make_unique<PrefsTable>(kInMemory);
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) memory->put(key, *number);
        if (const auto* text = std::get_if<std::string>(&value)) memory->put(key, *text);
    }
    table_ = std::move(memory);
    known_.clear();
    inMemory_ = true;
    changed();
}

std::string SqlitePrefs::failure(std::string_view action, std::string_view key,
                                 const SqliteError& error) const {
    std::string line = "Preferences store " + quoted(file_) + ": could not " + std::string(action);
    if (!key.empty()) line += " \"" + std::string(key) + "\"";
    return line + " (" + error.what() + ")";
}

template <class Operation>
void SqlitePrefs::attempt(std::string_view action, std::string_view key, Operation operation) {
    try {
        operation();
    } catch (const SqliteError& error) {
        log_.error(failure(action, key, error));
    }
}

// The first change that fails (the disk filled up during play) moves the run onto a copy in memory, so the
// game sees its own writes from then on and the log gets one line, not one per write.
template <class Operation>
void SqlitePrefs::change(std::string_view action, std::string_view key, Operation operation) {
    if (inMemory_) {
        attempt(action, key, operation);
        return;
    }
    try {
        operation();
    } catch (const SqliteError& error) {
        std::string line = failure(action, key, error);
        std::vector<PrefsEntry> saved;
        try {
            saved = table_->entries();
        } catch (const SqliteError& unreadable) {
            line += "; its saved values cannot be read either (" + std::string(unreadable.what()) + ")";
        }
        playFromMemory(saved);
        log_.error(line + "; from now on, preferences last only for this run");
        attempt(action, key, operation);
    }
}

std::optional<SqliteValue> SqlitePrefs::read(std::string_view key) {
    if (auto known = known_.find(key); known != known_.end()) return known->second;
    std::optional<SqliteValue> value;
    bool answered = false;
    attempt("read", key, [&] {
        value = table_->value(key);
        answered = true;
    });
    if (answered) known_.emplace(std::string(key), value);
    return value;
}

void SqlitePrefs::forget(std::string_view key) {
    if (auto known = known_.find(key); known != known_.end()) known_.erase(known);
    changed();
}

int SqlitePrefs::getInt(std::string_view key, int defaultValue) {
    const std::optional<SqliteValue> value = read(key);
    const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    // Only this class writes the file, but a value out of range is treated like any other foreign value.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*number);
}

void SqlitePrefs::setInt(std::string_view key, int value) {
    forget(key);
    change("write", key, [&] { table_->put(key, std::int64_t{value}); });
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view defaultValue) {
    std::optional<SqliteValue> value = read(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string(defaultValue);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    forget(key);
    change("write", key, [&] { table_->put(key, value); });
}

bool SqlitePrefs::hasKey(std::string_view key) {
    bool found = false;
    attempt("read", key, [&] { found = table_->contains(key); });
    return found;
}

void SqlitePrefs::deleteKey(std::string_view key) {
    forget(key);
    change("delete", key, [&] { table_->erase(key); });
}

void SqlitePrefs::deleteAll() {
    known_.clear();
    changed();
    change("delete every key", {}, [&] { table_->eraseAll(); });
}

}  // namespace skraal::engine
