#include "engine/runtime/LogSinks.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::string formatLogLine(const LogRecord& record) {
    return std::to_string(record.frame) + " " + std::string(logLevelName(record.level)) + " " + record.text;
}

void ConsoleLogSink::write(const LogRecord& record) {
    if (record.level < minimum_) return;
    std::fprintf(stderr, "%s\n", formatLogLine(record).c_str());
}

FileLogSink::FileLogSink(const std::string& file) : out_(file, std::ios::out | std::ios::trunc) {}

void FileLogSink::write(const LogRecord& record) {
    // Flushed per line so a run that is killed still leaves what it logged.
    out_ << formatLogLine(record) << '\n' << std::flush;
}

std::vector<std::string> MemoryLogSink::lines() const {
    std::vector<std::string> out;
    for (const auto& r : records_) out.push_back(r.text);
    return out;
}

bool MemoryLogSink::contains(std::string_view text) const { return count(text) > 0; }

std::size_t MemoryLogSink::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) { return r.text == text; }));
}

}  // namespace platform
