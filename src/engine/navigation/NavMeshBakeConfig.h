#pragma once
// The voxel grid and the agent limits of a bake, checked against what Recast can build: Recast
// trusts its configuration and writes past its buffers on a grid it cannot hold.
#include <optional>
#include <string>

#include "engine/navigation/NavMeshBakeSettings.h"

struct rcConfig;

namespace skraal::engine {

class WalkableGeometry;

// Fills cfg for baking the geometry with the settings, or says why they cannot be baked.
std::optional<std::string> configureBake(const WalkableGeometry& geometry,
                                         const NavMeshBakeSettings& settings, rcConfig& cfg);

}  // namespace skraal::engine
