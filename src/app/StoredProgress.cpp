/*
 * Reads and writes the preferences store of a data folder directly, without a running game, so
 * that a recording can carry the progress it started from. Values pass between the table's 64-bit
 * integers and the 32-bit ones of Progress. Database errors are caught here and come back as
 * messages.
 */
#include "app/StoredProgress.h"

#include <filesystem>
#include <limits>
#include <variant>

#include "engine/prefs/PrefsTable.h"
#include "engine/prefs/SqliteError.h"

namespace skraal::app {

namespace {
// Where the game keeps its preferences (engine/prefs/InstallPrefs).
std::filesystem::path storeFile(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / "prefs.sqlite";
}
}  // namespace

// Only the file's existence counts, not its contents, and an error while looking counts as no
// store.
bool hasProgress(const std::string& dataDir) {
    std::error_code ec;
    return std::filesystem::exists(storeFile(dataDir), ec);
}

Progress readProgress(const std::string& dataDir, std::string& error) {
    Progress progress;
    // A missing store is no error: it reads as empty progress. Read-only access below keeps this
    // function from altering the store.
    if (!hasProgress(dataDir)) return progress;
    try {
        engine::PrefsTable table(storeFile(dataDir).string(), engine::SqliteAccess::ReadOnly);
        // Values that are neither text nor integer are left out. An integer such as 3000000000
        // does not fit an int and is dropped rather than cut short.
        for (auto& [key, value] : table.entries()) {
            if (auto* text = std::get_if<std::string>(&value)) {
                progress[key] = *text;
            } else if (auto* number = std::get_if<std::int64_t>(&value)) {
                // The game stores 32-bit integers; another program's larger ones read as missing.
                if (*number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
                    progress[key] = static_cast<int>(*number);
            }
        }
    } catch (const engine::SqliteError& e) {
        error = "cannot read the stored progress " + storeFile(dataDir).string() + ": " + e.what();
        // Entries read before the failure are discarded, so a caller does not mistake part of the
        // progress for the whole.
        progress.clear();
    }
    return progress;
}

bool writeProgress(const std::string& dataDir, const Progress& progress, std::string& error) {
    try {
        // Opened with the default access instead of the read-only one, because entries are put
        // into it.
        engine::PrefsTable table(storeFile(dataDir).string());
        for (const auto& [key, value] : progress) {
            if (auto* text = std::get_if<std::string>(&value))
                table.put(key, std::string_view(*text));
            else
                table.put(key, std::int64_t{std::get<int>(value)});
        }
    } catch (const engine::SqliteError& e) {
        error = "cannot write the recorded progress into " + storeFile(dataDir).string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace skraal::app
