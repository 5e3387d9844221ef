#pragma once
// Diagnostic lines at three levels, with an optional context object, written to every sink.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace platform {

class Time;

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    int frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
    InstanceId context = 0;
};

std::string_view logLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

class Log {
  public:
    // Records carry the frame number of this clock, when one is set.
    void setClock(const Time* time) { time_ = time; }
    void addSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
    void removeSink(const LogSink* sink);

    void info(std::string_view text, const Object* context = nullptr) {
        write(LogLevel::Info, text, context);
    }
    void warning(std::string_view text, const Object* context = nullptr) {
        write(LogLevel::Warning, text, context);
    }
    void error(std::string_view text, const Object* context = nullptr) {
        write(LogLevel::Error, text, context);
    }
    void write(LogLevel level, std::string_view text, const Object* context = nullptr);

  private:
    const Time* time_ = nullptr;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace platform
