/*
 * Names log levels and hands each message, as one record, to every registered sink in order.
 */
#include "platform/Log.h"

#include <algorithm>

#include "platform/Time.h"

namespace platform {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "info";
}

void Log::removeSink(const LogSink* sink) {
    std::erase_if(sinks_, [sink](const std::shared_ptr<LogSink>& s) { return s.get() == sink; });
}

void Log::write(LogLevel level, std::string_view text, const Object* context) {
    // Without a clock the frame is 0, and without a context the object id is 0.
    LogRecord record{time_ ? time_->frameCount() : 0, level, std::string(text),
                     context ? context->instanceId() : 0};
    for (auto& sink : sinks_) sink->write(record);
}

}  // namespace platform
