#pragma once
// Where log records go: the console, a file of one line per record, or memory for tests.
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {

// "120 info ObjectNames ==> FUEL caller ==> Player"
std::string formatLogLine(const LogRecord& record);

class ConsoleLogSink final : public LogSink {
public:
    // Records below this level are not printed.
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Warning) : minimum_(minimum) {}
    void write(const LogRecord& record) override;

private:
    LogLevel minimum_;
};

class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& file);
    bool ok() const { return static_cast<bool>(out_); }
    void write(const LogRecord& record) override;

private:
    std::ofstream out_;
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
