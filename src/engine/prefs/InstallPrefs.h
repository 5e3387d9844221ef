#pragma once
// Installs the SQLite preferences store at <dataDir>/prefs.sqlite (in memory when there is no data
// directory).
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installPrefs(platform::Context& ctx);

}  // namespace skraal::engine
