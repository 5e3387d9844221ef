#pragma once
// The world-space triangles of every NavMeshGeometry on the active objects of a world: the input
// of a navigation mesh bake, and the content its cache is keyed by.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBakeSettings.h"
#include "platform/Math.h"

namespace platform {
class World;
class NavMeshGeometry;
}  // namespace platform

namespace skraal::engine {

class WalkableGeometry {
  public:
    // Geometry with bad triangle indices or points that are not finite is left out with an error
    // naming its object.
    static WalkableGeometry collect(const platform::World& world);

    bool empty() const { return walkable_.empty(); }
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // One flag per triangle: walkable surface (1) or obstacle (0).
    const std::vector<unsigned char>& walkable() const { return walkable_; }
    // Changes with any vertex, triangle, flag or setting.
    std::uint64_t contentHash(const NavMeshBakeSettings& settings) const;

  private:
    // Why the geometry was left out, or nothing when it was added.
    std::optional<std::string> add(const platform::NavMeshGeometry& geometry);
    void addBox(const platform::NavMeshGeometry& geometry);
    void addTriangles(const platform::NavMeshGeometry& geometry);
    int addVertex(platform::Vector3 worldPoint);
    void addTriangle(int a, int b, int c, bool walkable);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> walkable_;
};

}  // namespace skraal::engine
