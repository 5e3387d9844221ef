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

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path file, platform::Log& log) : file_(std::move(file)), log_(log) {
    if (file_.empty()) {
        table_ = std::make_unique<PrefsTable>(kInMemory);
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
    if (error.transient()) {
        keepInMemory(problem + "; it is left as it is");
        return;
    }
    if (!fs::exists(fs::symlink_status(file_, ec))) {
        keepInMemory(problem);
        return;
    }
    fs::path moved;
    try {
        moved = moveAside(file_);
    } catch (const fs::filesystem_error& e) {
        keepInMemory(problem + "; could not move it aside (" + e.code().message() + ")");
        return;
    }
    try {
        table_ = std::make_unique<PrefsTable>(file_.string());
        log_.error(problem + "; moved it to " + quoted(moved) + " and started a fresh store");
    } catch (const SqliteError& fresh) {
        keepInMemory(problem + "; moved it to " + quoted(moved) + " but could not start a fresh store (" +
                     fresh.what() + ")");
    }
}

void SqlitePrefs::keepInMemory(const std::string& report) {
    table_ = std::make_unique<PrefsTable>(kInMemory);
    log_.error(report + "; preferences last only for this run");
}

template <class Operation>
bool SqlitePrefs::attempt(std::string_view action, std::string_view key, Operation operation) {
    try {
        operation();
        return true;
    } catch (const SqliteError& error) {
        std::string line = "Preferences store " + quoted(file_) + ": could not " + std::string(action);
        if (!key.empty()) line += " \"" + std::string(key) + "\"";
        log_.error(line + " (" + error.what() + ")");
        return false;
    }
}

std::optional<SqliteValue> SqlitePrefs::read(std::string_view key) {
    std::optional<SqliteValue> value;
    attempt("read", key, [&] { value = table_->value(key); });
    return value;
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
    attempt("write", key, [&] { table_->put(key, std::int64_t{value}); });
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view defaultValue) {
    std::optional<SqliteValue> value = read(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string(defaultValue);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    attempt("write", key, [&] { table_->put(key, value); });
}

bool SqlitePrefs::hasKey(std::string_view key) {
    bool found = false;
    attempt("read", key, [&] { found = table_->contains(key); });
    return found;
}

void SqlitePrefs::deleteKey(std::string_view key) {
    attempt("delete", key, [&] { table_->erase(key); });
}

void SqlitePrefs::deleteAll() {
    attempt("delete every key", {}, [&] { table_->eraseAll(); });
}

}  // namespace skraal::engine
