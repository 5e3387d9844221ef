/*
 * Gives a test its own directory and log. open() makes a SqlitePrefs on one fixed path in that
 * directory, so opening again within the same fixture plays the part of the game's next start.
 * errors() filters the shared sink for error records, so it counts the reports of every store
 * opened so far, not just the latest.
 */
#pragma once
// A preferences file in a temporary directory, with a log that keeps what the store reports.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "engine/runtime/LogSinks.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class StoreFixture {
  public:
    StoreFixture() { log_.addSink(sink_); }

    std::filesystem::path dir() const { return data_.path(); }
    std::filesystem::path file() const { return dir() / "prefs.sqlite"; }
    std::unique_ptr<engine::SqlitePrefs> open() { return open(file()); }
    std::unique_ptr<engine::SqlitePrefs> open(const std::filesystem::path& at) {
        return std::make_unique<engine::SqlitePrefs>(at, log_);
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& r : sink_->records())
            if (r.level == platform::LogLevel::Error) out.push_back(r.text);
        return out;
    }

  private:
    TempDir data_;
    std::shared_ptr<platform::MemoryLogSink> sink_ = std::make_shared<platform::MemoryLogSink>();
    platform::Log log_;
};

}  // namespace skraal::test
