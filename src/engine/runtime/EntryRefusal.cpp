/*
 * Builds one warning line out of an entry, an optional caller and a value, and logs it either
 * straight away or only the first time that exact line comes up.
 */
#include "engine/runtime/EntryRefusal.h"

#include "platform/Log.h"

namespace platform {

namespace {
std::string lineOf(std::string_view entry, std::string_view caller, std::string_view value) {
    std::string line(entry);
    line += " refused";
    if (!caller.empty()) line.append(" for ").append(caller);
    line.append(": ").append(value);
    return line;
}
}  // namespace

void refuse(Log& log, std::string_view entry, std::string_view caller, std::string_view value) {
    log.warning(lineOf(entry, caller, value));
}

bool EntryRefusals::refuse(std::string_view entry, std::string_view caller, std::string_view value) {
    std::string line = lineOf(entry, caller, value);
    // The caller is part of the line, so one bad value passed by two callers warns twice.
    if (said_.contains(line)) return true;
    log_.warning(line);
    said_.insert(std::move(line));
    return true;
}

}  // namespace platform
