#pragma once
// Baked navigation meshes in the data directory, one file per content hash. A file that is cut
// short, altered, of another format or holding a tile Detour could not use safely is refused with
// the reason; the mesh is then baked again.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/CacheFiles.h"

namespace skraal::engine {

// What the cache holds for some geometry: nothing, a refused file (and why), or a checked tile.
struct CachedNavMesh {
    enum class State { Missing, Refused, Found };
    State state = State::Missing;
    std::string refusal;
    std::uint64_t contentHash = 0;
    std::vector<unsigned char> tile;
};

class NavMeshCache {
  public:
    // No directory: nothing is kept.
    explicit NavMeshCache(std::string directory);

    const std::string& directory() const { return files_.directory(); }
    std::string fileFor(std::uint64_t contentHash) const { return files_.fileFor(contentHash); }
    CachedNavMesh read(std::uint64_t contentHash) const;
    // The checks of read on the bytes of a cache file, whatever geometry it was baked for.
    static CachedNavMesh decode(std::span<const unsigned char> file);
    // Why the file could not be written, or nothing when it was.
    std::optional<std::string> write(std::uint64_t contentHash, const std::vector<unsigned char>& tile) const;

  private:
    CacheFiles files_;
};

}  // namespace skraal::engine
