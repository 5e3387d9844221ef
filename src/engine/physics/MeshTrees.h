#pragma once
// The collision trees of large triangle meshes (the island's ground): building one is most of a start's
// work, so each is kept by the content hash of its mesh, first in the trees the build baked for the
// shipped scenes, then in the data directory's cache, where a tree built at start is written. A kept tree
// comes from outside: it is refused with its reason, and built again, unless every node leads inside
// the tree and every leaf names a triangle of the mesh.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/CacheFiles.h"

class btOptimizedBvh;
class btStridingMeshInterface;
class btVector3;

namespace platform {
class Log;
}

namespace skraal::engine {

class MeshTrees {
  public:
    // Meshes with fewer triangles build in no time and are never kept.
    static constexpr std::size_t kKeptTriangles = 4096;

    MeshTrees(platform::Log& log, std::string cacheDirectory, std::string shippedDirectory = "");

    // The tree kept for the mesh of `key` (keyOf) with `triangles` triangles, and the box round its
    // triangles it was built in; nothing when none is kept, or the one kept is refused (the log says why).
    std::unique_ptr<btOptimizedBvh> kept(std::uint64_t key, std::size_t triangles, btVector3& aabbMin,
                                         btVector3& aabbMax) const;
    // The tree of the mesh in the box Bullet's shape gives it (the same tree Bullet would build), kept
    // under `key` for the next start.
    std::unique_ptr<btOptimizedBvh> buildAndKeep(std::uint64_t key, btStridingMeshInterface& mesh,
                                                 const btVector3& aabbMin, const btVector3& aabbMax) const;

    static std::unique_ptr<btOptimizedBvh> build(btStridingMeshInterface& mesh, const btVector3& aabbMin,
                                                 const btVector3& aabbMax);
    // The tree a kept image holds for a mesh of `triangles` triangles and the box it was built in, or
    // why it cannot be one.
    static std::unique_ptr<btOptimizedBvh> restore(std::vector<unsigned char> image, std::size_t triangles,
                                                   btVector3& aabbMin, btVector3& aabbMax,
                                                   std::string& refusal);
    static std::uint64_t keyOf(std::span<const float> vertices, std::span<const int> indices);

    const CacheFiles& cache() const { return cache_; }

  private:
    std::unique_ptr<btOptimizedBvh> fromFiles(const CacheFiles& files, std::uint64_t key,
                                              std::size_t triangles, btVector3& aabbMin,
                                              btVector3& aabbMax) const;
    platform::Log& log_;
    CacheFiles cache_;
    CacheFiles shipped_;
};

}  // namespace skraal::engine
