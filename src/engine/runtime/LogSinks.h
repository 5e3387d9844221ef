#pragma once
// Where log records go: the console, a file of one line per record, or memory for tests.
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {

// "120 info ObjectNames ==> FUEL caller ==> Player"; control characters in the text are written as \n, \r,
// \t or \xNN, so each record is one line.
std::string formatLogLine(const LogRecord& record);

class ConsoleLogSink final : public LogSink {
  public:
    // Records below this level are not printed.
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Warning) : minimum_(minimum) {}
    void write(const LogRecord& record) override;

  private:
    LogLevel minimum_;
};

// A line that cannot be written (a full disk, /dev/full) is a failure of the run, not a quiet loss: the
// first reason is kept for the caller to report. Lines after a failure are dropped.
class FileLogSink final : public LogSink {
  public:
    explicit FileLogSink(const std::string& file);
    // Opened, and every line so far reached the file.
    bool ok() const { return failure_.empty(); }
    // Why the file could not be opened or written ("No space left on device"); empty while ok().
    const std::string& failure() const { return failure_; }
    void write(const LogRecord& record) override;
    // Flushes and closes the file; false when some line did not reach it.
    bool close();

  private:
    void noteFailure();

    std::ofstream out_;
    std::string failure_;
};

class MemoryLogSink final : public LogSink {
  public:
    void write(const LogRecord& record) override { records_.push_back(record); }
    const std::vector<LogRecord>& records() const { return records_; }
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { records_.clear(); }

  private:
    std::vector<LogRecord> records_;
};

}  // namespace platform
