#pragma once
// The navigation service on Recast/Detour: bakes each loaded scene's mesh (cached in the data
// directory) and moves the agents after Update.
#include "engine/runtime/Context.h"

namespace platform {

void installNavigation(Context& ctx);

}  // namespace platform
