#pragma once
// Baked navigation meshes in the data directory, one file per content hash. A file that is cut
// short, altered or of another format reads as missing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skraal::engine {

class NavMeshCache {
  public:
    // No directory: nothing is kept.
    explicit NavMeshCache(std::string directory) : directory_(std::move(directory)) {}

    std::string fileFor(std::uint64_t contentHash) const;
    bool exists(std::uint64_t contentHash) const;
    std::optional<std::vector<unsigned char>> read(std::uint64_t contentHash) const;
    // False when the file cannot be written; the game runs on without the cache.
    bool write(std::uint64_t contentHash, const std::vector<unsigned char>& data) const;

  private:
    std::string directory_;
};

}  // namespace skraal::engine
