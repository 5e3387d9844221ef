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
// Damage: a store file that cannot be used (not a database, damaged, of another schema, a directory,
// unopenable) is moved aside to "<file>.corrupt-<n>" with every byte kept, reported with one error line
// (which file, what is wrong, where it went), and a fresh store takes its place. When the file is only
// busy or the machine short of memory or disk, or when no fresh store can be made, the file is left as
// it is and this run keeps its preferences in memory. A write or read that fails later is logged and the
// game goes on (a read then gives the default).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    void keepInMemory(const std::string& report);
    std::optional<SqliteValue> read(std::string_view key);
    // Runs one store operation; a failure is logged as "could not <action>".
    template <class Operation>
    bool attempt(std::string_view action, std::string_view key, Operation operation);

    std::filesystem::path file_;
    platform::Log& log_;
    std::unique_ptr<PrefsTable> table_;
};

}  // namespace skraal::engine
