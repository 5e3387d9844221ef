#pragma once
// Bakes walkable geometry into the tile data of a navigation mesh with Recast.
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBakeSettings.h"

namespace skraal::engine {

class WalkableGeometry;

class NavMeshBaker {
  public:
    explicit NavMeshBaker(const NavMeshBakeSettings& settings) : settings_(settings) {}
    // The tile data, or empty with the reason in error (nothing walkable, a mesh too large).
    std::vector<unsigned char> bake(const WalkableGeometry& geometry, std::string& error) const;

  private:
    NavMeshBakeSettings settings_;
};

}  // namespace skraal::engine
