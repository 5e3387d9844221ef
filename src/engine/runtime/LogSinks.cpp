#include "engine/runtime/LogSinks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

// Texts carry names from outside (scene objects, script paths): a line break in one would start a record
// of its own in the log, and a terminal's escape codes would reach the console.
std::string formatLogLine(const LogRecord& record) {
    std::string line = std::to_string(record.frame) + " " + std::string(logLevelName(record.level)) + " ";
    for (const char c : record.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        }
    }
    return line;
}

void ConsoleLogSink::write(const LogRecord& record) {
    if (record.level < minimum_) return;
    std::fprintf(stderr, "%s\n", formatLogLine(record).c_str());
}

FileLogSink::FileLogSink(const std::string& file) : out_(file, std::ios::out | std::ios::trunc) {
    if (!out_) noteFailure();
}

void FileLogSink::noteFailure() {
    if (!failure_.empty()) return;
    const int reason = errno;
    failure_ = reason != 0 ? std::strerror(reason) : "write failed";
}

void FileLogSink::write(const LogRecord& record) {
    if (!ok()) return;
    errno = 0;
    // Flushed per line so a run that is killed still leaves what it logged.
    out_ << formatLogLine(record) << '\n' << std::flush;
    if (!out_) noteFailure();
}

bool FileLogSink::close() {
    if (!out_.is_open()) return ok();
    errno = 0;
    out_.flush();
    if (ok() && !out_) noteFailure();
    out_.close();
    if (ok() && out_.fail()) noteFailure();
    return ok();
}

std::vector<std::string> MemoryLogSink::lines() const {
    std::vector<std::string> out;
    for (const auto& r : records_) out.push_back(r.text);
    return out;
}

bool MemoryLogSink::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t MemoryLogSink::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) { return r.text == text; }));
}

}  // namespace platform
