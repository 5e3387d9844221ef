#pragma once
// The preferences store on SQLite.
//
// Kinds: a key holds either a 32-bit integer or a text. Writing either kind under a key replaces whatever
// the key held. Reading a key as the other kind (getInt where a text is stored, getString where an integer
// is stored) gives the caller's default, exactly as a missing key does; hasKey is true for either kind.
//
// Durability: every write is its own transaction, committed before the call returns, in WAL mode with
// synchronous=FULL. A commit is then one append to the log and one fsync, so it survives a killed process
// and a power cut alike. WAL with NORMAL skips that fsync and may lose the latest writes on power loss;
// the rollback journal gives the same guarantee as WAL+FULL but costs several fsyncs per commit.
//
// Damage: a store file that SQLite finds damaged or not a database (also a failed integrity check, or a
// table of another program) is moved aside to "<file>.corrupt-<n>" with every byte kept, reported with one
// error line (which file, what is wrong, where it went), and a fresh store takes its place.
//
// Any other failure at the start (a full disk, a file or directory this user may not write or read, a lock
// held by another process, an I/O error) says nothing about what the file holds: it is left exactly as it
// is for the next start, its saved values are read where they can be (read-only, else the file alone) and
// this run plays them from memory, with one error line. The first write that fails later (the disk fills
// during play) is logged once and moves the run onto a copy in memory the same way. A read that fails is
// logged and gives the default.
//
// Reads: a value once read is kept in memory until this store changes it, since only the running game
// writes the file; behaviours that read a setting every frame then cost no file lock and no query.
// Every write, delete and move onto a copy in memory changes the store's version.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsTable.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace skraal::engine {

class SqliteError;

class SqlitePrefs final : public platform::Prefs {
  public:
    // An empty `file` keeps the preferences in memory. Missing parent directories are created.
    SqlitePrefs(std::filesystem::path file, platform::Log& log);

    int getInt(std::string_view key, int defaultValue = 0) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

  private:
    void recover(const SqliteError& error);
    void keepSaved(const std::string& problem);
    std::vector<PrefsEntry> readSaved();
    void playFromMemory(const std::vector<PrefsEntry>& entries);
    std::optional<SqliteValue> read(std::string_view key);
    void forget(std::string_view key);
    std::string failure(std::string_view action, std::string_view key, const SqliteError& error) const;
    // Runs one store operation; a failure is logged as "could not <action>".
    template <class Operation>
    void attempt(std::string_view action, std::string_view key, Operation operation);
    // The same for an operation that changes the store; see "Damage" above for its first failure.
    template <class Operation>
    void change(std::string_view action, std::string_view key, Operation operation);

    std::filesystem::path file_;
    platform::Log& log_;
    std::unique_ptr<PrefsTable> table_;
    bool inMemory_ = false;
    // What each key read so far holds (nothing, for a key that is absent).
    std::map<std::string, std::optional<SqliteValue>, std::less<>> known_;
};

}  // namespace skraal::engine
