#pragma once
// Looking into what a test's in-memory log caught, where a line is known by part of its text only
// (a file name or a reason inside a longer message).
#include <string_view>

#include "engine/runtime/LogSinks.h"

namespace skraal::test {

// Whether some line of the log holds this text.
inline bool logHolds(const platform::MemoryLogSink& log, std::string_view part) {
    for (const platform::LogRecord& r : log.records())
        if (r.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace skraal::test
