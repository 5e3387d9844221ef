#pragma once
// The preferences store of a data folder as a recording keeps it: read at the start of a recorded
// session, written before a replay that starts from it.
#include <string>

#include "engine/runtime/ScriptedInput.h"

namespace skraal::app {

using Progress = decltype(platform::RecordingStart::progress);

// Every key and value stored under `dataDir` (none without a store); a store that cannot be read gives
// none and the reason in `error`, as the game then starts from a fresh store.
Progress readProgress(const std::string& dataDir, std::string& error);
// Whether `dataDir` holds a store yet.
bool hasProgress(const std::string& dataDir);
// Writes the keys into a new store under `dataDir`; false with `error` when it could not.
bool writeProgress(const std::string& dataDir, const Progress& progress, std::string& error);

}  // namespace skraal::app
