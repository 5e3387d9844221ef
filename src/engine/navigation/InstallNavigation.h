#pragma once
// The navigation service on Recast/Detour: takes each loaded scene's mesh from the meshes shipped
// with the game (shippedMeshes, baked when the game was built; may be empty), else from the cache in
// the data directory, else bakes it there; moves the agents after Update.
#include <string>

#include "engine/runtime/Context.h"

namespace skraal::engine {

void installNavigation(platform::Context& ctx, std::string shippedMeshes = {});

}  // namespace skraal::engine
