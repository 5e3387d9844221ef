// The cache of the island's heights as a terrain reads it. The input is a kept grid's file; the island
// takes the size of grid the input claims (within bounds), so that its heights reach the checks of the
// grid's numbers and probes. The file is first read as it is (the header checks), then its bytes after
// the header are sealed again with a matching header and key. A bad grid must be worked out again, never
// crash, and the ground walked on is numbers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/physics/InstallPhysics.h"
#include "engine/render/InstallRender.h"
#include "engine/render/TerrainHeights.h"
#include "engine/runtime/Context.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Terrain.h"

namespace {

namespace fs = std::filesystem;

// The cache's header (magic, key, size and checksum), then the grid's columns and rows.
constexpr std::size_t kCacheHeaderBytes = 32;
constexpr std::uint32_t kMostCells = 64;

using Grid = std::pair<int, int>;

Grid claimedGrid(const std::uint8_t* data, std::size_t size) {
    std::uint32_t claimed[2] = {16, 16};
    if (size >= kCacheHeaderBytes + sizeof claimed)
        std::memcpy(claimed, data + kCacheHeaderBytes, sizeof claimed);
    return {static_cast<int>(std::clamp<std::uint32_t>(claimed[0], 1, kMostCells)),
            static_cast<int>(std::clamp<std::uint32_t>(claimed[1], 1, kMostCells))};
}

// An island of the grid's cells, a metre each; walks its ground along a line, which must be numbers, and
// drops a few rays on it.
void playIsland(const std::string& dataDir, Grid grid) {
    platform::ContextOptions options;
    options.dataDir = dataDir;
    platform::Context game(options);
    skraal::engine::installRender(game);
    skraal::engine::installPhysics(game);
    platform::GameObject& object = game.world().createObject("Island");
    object.setActive(false);
    // The ground first: the collider takes its triangles when it starts.
    auto& terrain = object.addComponent<platform::Terrain>();
    object.addComponent<platform::MeshCollider>();
    const float width = static_cast<float>(grid.first), depth = static_cast<float>(grid.second);
    terrain.extent = {width, depth};
    terrain.islandRadii = {width * 0.4f, depth * 0.4f};
    terrain.flats = {{{-2, -2, 4, 4}, 0.0f}};
    terrain.flatMargin = 3;
    object.setActive(true);
    for (float t = 0.05f; t < 1; t += 0.1f) {
        const float x = (t - 0.5f) * width, z = (0.5f - t) * depth;
        if (!std::isfinite(terrain.heightAt(x, z))) std::abort();
        platform::RaycastHit hit;
        game.world().physics().raycast({x, 30, z}, {0, -1, 0}, hit, 80,
                                       platform::Physics::kDefaultRaycastLayers,
                                       platform::QueryTriggerInteraction::Ignore, {});
    }
}

// The file an island of this grid keeps its heights in: worked out on first use.
fs::path keptGrid(const std::string& dataDir, Grid grid) {
    static std::map<Grid, fs::path> known;
    if (auto it = known.find(grid); it != known.end()) return it->second;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().starts_with("terrain-")) fs::remove(entry.path(), ec);
    playIsland(dataDir, grid);
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().starts_with("terrain-")) return known[grid] = entry.path();
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dataDir = skraal::fuzz::scratchDir() + "/data";
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const Grid grid = claimedGrid(data, size);
    const fs::path file = keptGrid(dataDir, grid);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    playIsland(dataDir, grid);

    platform::Log log;
    const skraal::engine::TerrainHeights kept(log, dataDir);
    const std::uint64_t key = std::stoull(file.filename().string().substr(8, 16), nullptr, 16);
    const std::size_t skip = size < kCacheHeaderBytes ? size : kCacheHeaderBytes;
    kept.cache().write(key, std::vector<unsigned char>(data + skip, data + size));
    playIsland(dataDir, grid);
    return 0;
}
