/*
 * Finds a terrain grid's heights without working them out when a stored copy will do. heightsFor
 * asks the shipped files first, then the cache, and calls the costly workOut only when both fail,
 * writing its result to the cache. Both lookups go through fromFiles, where restore checks the
 * bytes against the grid and the live generator. image and restore share one byte layout, so they
 * must change together, along with kFormat.
 */
#include "engine/render/TerrainHeights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace skraal::engine {

namespace {

constexpr CacheFiles::Magic kMagic{'S', 'K', 'H', 'E', 'I', 'G', 'H', 'T'};
// Part of every key: a grid kept in another layout is never taken.
constexpr std::uint64_t kFormat = 1;

// The grid's size, then its heights row by row.
struct ImageHeader {
    // Counts cells, not points, and is copied as raw memory. A 256 x 256 grid has 257 x 257 =
    // 66049 points, so its image is 8 + 264196 bytes.
    std::uint32_t columns;
    std::uint32_t rows;
};

}  // namespace

TerrainHeights::TerrainHeights(platform::Log& log, std::string cacheDirectory, std::string shippedDirectory)
    : log_(log),
      cache_(std::move(cacheDirectory), "terrain", kMagic),
      shipped_(std::move(shippedDirectory), "terrain", kMagic) {}

std::uint64_t TerrainHeights::keyOf(Grid grid, std::span<const unsigned char> settings) {
    // The sizes go in ahead of the settings, so equal settings on another grid get another key.
    const std::uint64_t format[] = {kFormat, static_cast<std::uint64_t>(grid.columns),
                                    static_cast<std::uint64_t>(grid.rows), settings.size()};
    const std::uint64_t h = CacheFiles::hash({reinterpret_cast<const unsigned char*>(format), sizeof format});
    return CacheFiles::hash(settings, h);
}

std::vector<std::size_t> TerrainHeights::probes(Grid grid) {
    const std::size_t points = grid.points();
    // The four corners come first. A 4 x 2 grid has 15 points in rows of 5, giving 0, 4, 10 and
    // 14.
    std::vector<std::size_t> out{0, static_cast<std::size_t>(grid.columns), points - 1 - grid.columns,
                                 points - 1};
    // A stride of no common factor with the usual grid sizes, so the probes fall on many rows and columns.
    for (std::size_t k = 1; out.size() < kProbes && k < points; ++k) out.push_back(k * 7919 % points);
    // Sorting puts equal indices side by side, which std::unique needs. A small grid may end with
    // fewer than kProbes points.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<unsigned char> TerrainHeights::image(Grid grid, std::span<const float> heights) {
    const ImageHeader header{static_cast<std::uint32_t>(grid.columns), static_cast<std::uint32_t>(grid.rows)};
    std::vector<unsigned char> out(sizeof header + heights.size_bytes());
    std::memcpy(out.data(), &header, sizeof header);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!heights.empty()) std::memcpy(out.data() + sizeof header, heights.data(), heights.size_bytes());
    return out;
}

std::optional<std::vector<float>> TerrainHeights::restore(std::span<const unsigned char> image, Grid grid,
                                                          const HeightAt& heightAt, std::string& refusal) {
    ImageHeader header;
    if (image.size() < sizeof header) {
        refusal = "it is shorter than a grid's header";
        return std::nullopt;
    }
    std::memcpy(&header, image.data(), sizeof header);
    if (header.columns != static_cast<std::uint32_t>(grid.columns) ||
        header.rows != static_cast<std::uint32_t>(grid.rows)) {
        refusal = "it holds a grid of " + std::to_string(header.columns) + " x " +
                  std::to_string(header.rows) + " cells, not " + std::to_string(grid.columns) + " x " +
                  std::to_string(grid.rows);
        return std::nullopt;
    }
    const std::size_t points = grid.points();
    // The subtraction cannot wrap, because images shorter than the header were turned away above.
    if (image.size() - sizeof header != points * sizeof(float)) {
        refusal = "it holds " + std::to_string(image.size() - sizeof header) + " bytes of heights, not the " +
                  std::to_string(points * sizeof(float)) + " of its grid";
        return std::nullopt;
    }
    std::vector<float> heights(points);
    std::memcpy(heights.data(), image.data() + sizeof header, points * sizeof(float));
    // Every height is tested here, since the probes below look at only a few of them.
    for (std::size_t i = 0; i < points; ++i)
        if (!std::isfinite(heights[i])) {
            refusal = "its height " + std::to_string(i) + " is not a number";
            return std::nullopt;
        }
    const auto columns = static_cast<std::size_t>(grid.columns) + 1;
    // A point's index is row * columns + column, with columns counting points. In rows of 5, index
    // 10 is column 0, row 2.
    for (std::size_t p : probes(grid)) {
        const float made = heightAt(static_cast<int>(p % columns), static_cast<int>(p / columns));
        // Compares bits, with no tolerance: heightAt must give exactly the float that workOut
        // stored, or the grid is refused.
        if (std::memcmp(&made, &heights[p], sizeof made) != 0) {
            // std::to_string prints six decimals, so a very small difference can show as two equal
            // numbers.
            refusal = "its height at column " + std::to_string(p % columns) + ", row " +
                      std::to_string(p / columns) + " is " + std::to_string(heights[p]) +
                      ", where the ground is now " + std::to_string(made);
            return std::nullopt;
        }
    }
    return heights;
}

std::optional<std::vector<float>> TerrainHeights::fromFiles(const CacheFiles& files, std::uint64_t key,
                                                            Grid grid, const HeightAt& heightAt) const {
    const CacheEntry entry = files.read(key);
    // A missing file is the ordinary case and passes without a warning.
    if (entry.state == CacheEntry::State::Missing) return std::nullopt;
    // Starts as the reason given by the read; restore replaces it when the file was found but its
    // contents do not fit.
    std::string refusal = entry.refusal;
    if (entry.state == CacheEntry::State::Found)
        if (auto heights = restore(entry.bytes, grid, heightAt, refusal)) return heights;
    log_.warning("terrain heights " + files.fileFor(key) + " refused: " + refusal +
                 "; working them out again");
    return std::nullopt;
}

std::vector<float> TerrainHeights::heightsFor(std::uint64_t key, Grid grid, const HeightAt& heightAt,
                                              const WorkOut& workOut) const {
    if (auto heights = fromFiles(shipped_, key, grid, heightAt)) return std::move(*heights);
    if (auto heights = fromFiles(cache_, key, grid, heightAt)) return std::move(*heights);
    std::vector<float> heights = workOut();
    // A failed write costs only a warning, as the heights are already in memory and are returned
    // either way.
    if (auto failure = cache_.write(key, image(grid, heights)))
        log_.warning("terrain heights " + cache_.fileFor(key) + " not written: " + *failure);
    return heights;
}

}  // namespace skraal::engine
