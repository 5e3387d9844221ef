#pragma once
// The height grids of the island's ground. Working them out from noise was a large part of every start,
// so each grid is kept by the content hash of the settings it comes from (TerrainHeights::keyOf), first
// in the grids the build baked for the shipped scenes, then in the data directory's cache, where a grid
// worked out at start is written. A kept grid comes from outside: it is taken only when it has the
// grid's size, every height is a finite number and the heights at a few probe points are the ones the
// generator makes now (so a game whose ground has changed never takes an old grid); otherwise it is
// refused with a warning naming the file and the reason, and worked out again.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/CacheFiles.h"

namespace platform {
class Log;
}

namespace skraal::engine {

class TerrainHeights {
  public:
    // A grid of (columns + 1) x (rows + 1) heights, row by row.
    struct Grid {
        int columns = 0;
        int rows = 0;
        std::size_t points() const {
            return static_cast<std::size_t>(columns + 1) * static_cast<std::size_t>(rows + 1);
        }
    };
    // The height the generator makes at one point of the grid.
    using HeightAt = std::function<float(int column, int row)>;
    // Every height of the grid, worked out.
    using WorkOut = std::function<std::vector<float>()>;

    // How many points of a grid are worked out again to check a kept one.
    static constexpr std::size_t kProbes = 24;

    // An empty directory keeps nothing.
    TerrainHeights(platform::Log& log, std::string cacheDirectory, std::string shippedDirectory = "");

    // The heights of the grid with this key: kept ones when they pass the checks, else `workOut`'s
    // (which are then kept).
    std::vector<float> heightsFor(std::uint64_t key, Grid grid, const HeightAt& heightAt,
                                  const WorkOut& workOut) const;

    // A kept image's heights for this grid, or nothing and why they cannot be taken.
    static std::optional<std::vector<float>> restore(std::span<const unsigned char> image, Grid grid,
                                                     const HeightAt& heightAt, std::string& refusal);
    static std::vector<unsigned char> image(Grid grid, std::span<const float> heights);
    // The key of a grid worked out from the bytes of its settings (every one the heights depend on).
    static std::uint64_t keyOf(Grid grid, std::span<const unsigned char> settings);
    // The grid points checked against the generator: spread over the whole grid, the corners included.
    static std::vector<std::size_t> probes(Grid grid);

    const CacheFiles& cache() const { return cache_; }

  private:
    std::optional<std::vector<float>> fromFiles(const CacheFiles& files, std::uint64_t key, Grid grid,
                                                const HeightAt& heightAt) const;
    platform::Log& log_;
    CacheFiles cache_;
    CacheFiles shipped_;
};

}  // namespace skraal::engine
