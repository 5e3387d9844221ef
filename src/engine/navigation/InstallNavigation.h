#pragma once
// The navigation service on Recast/Detour: bakes each loaded scene's mesh (cached in the data
// directory) and moves the agents after Update.
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installNavigation(platform::Context& ctx);

}  // namespace skraal::engine
