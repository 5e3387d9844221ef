// The cache of collision trees as a large mesh collider reads it. The input is a kept tree's file: first
// read as it is (the header checks), then its bytes after the header sealed again with a matching header
// and key, so that they reach the tree's own checks; a tree they pass is walked by casts over the mesh.
// A bad tree must be built again, never crash.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/InstallPhysics.h"
#include "engine/physics/MeshTrees.h"
#include "engine/runtime/Context.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {

using platform::Vector3;

// A kept file's header (magic, key, size and checksum), then the tree's (its first word is the size of
// its node array, two nodes a triangle).
constexpr std::size_t kCacheHeaderBytes = 32;
constexpr std::size_t kMostTriangles = std::size_t{1} << 16;

struct Mesh {
    std::vector<Vector3> points;
    std::vector<int> triangles;
    std::vector<float> flat;
};

// A bumpy strip of as many triangles as the input's tree claims (within bounds), so that a tree of
// another mesh, such as the ground's the game keeps, reaches the checks of its nodes.
Mesh stripFor(const std::uint8_t* data, std::size_t size) {
    std::uint32_t claimed = 0;
    if (size >= kCacheHeaderBytes + sizeof claimed)
        std::memcpy(&claimed, data + kCacheHeaderBytes, sizeof claimed);
    const std::size_t quads = std::clamp<std::size_t>(
        claimed / 4, skraal::engine::MeshTrees::kKeptTriangles / 2, kMostTriangles / 2);
    Mesh out;
    for (std::size_t i = 0; i <= quads; ++i)
        for (int side = 0; side < 2; ++side) {
            const Vector3 p{static_cast<float>(i) * 0.25f, std::sin(static_cast<float>(i) * 0.3f),
                            static_cast<float>(side) * 2.0f};
            out.points.push_back(p);
            out.flat.insert(out.flat.end(), {p.x, p.y, p.z});
        }
    for (std::size_t i = 0; i < quads; ++i) {
        const int a = static_cast<int>(2 * i), b = a + 1, c = a + 2, d = a + 3;
        out.triangles.insert(out.triangles.end(), {a, b, c, c, b, d});
    }
    return out;
}

void playGround(const std::string& dataDir, const Mesh& mesh) {
    platform::ContextOptions options;
    options.dataDir = dataDir;
    platform::Context game(options);
    skraal::engine::installPhysics(game);
    platform::GameObject& ground = game.world().createObject("Ground");
    ground.setActive(false);
    ground.addComponent<platform::MeshCollider>().setMesh(mesh.points, mesh.triangles);
    ground.setActive(true);
    platform::Physics& physics = game.world().physics();
    const float length = mesh.points.back().x;
    for (float x = 0.1f; x < length; x += length / 7.0f) {
        platform::RaycastHit hit;
        physics.raycast({x, 4, 0.5f}, {0.1f, -1, 0.3f}, hit, 40, platform::Physics::kDefaultRaycastLayers,
                        platform::QueryTriggerInteraction::Ignore, {});
        physics.sphereCast({x, 4, 1}, 0.4f, {0, -1, 0.2f}, hit, 10, platform::Physics::kDefaultRaycastLayers,
                           platform::QueryTriggerInteraction::Ignore, {});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dataDir = skraal::fuzz::scratchDir() + "/data";
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const Mesh mesh = stripFor(data, size);
    platform::Log log;
    const skraal::engine::MeshTrees trees(log, dataDir);
    const std::uint64_t key = skraal::engine::MeshTrees::keyOf(mesh.flat, mesh.triangles);
    {
        std::ofstream(trees.cache().fileFor(key), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    playGround(dataDir, mesh);

    const std::size_t skip = size < kCacheHeaderBytes ? size : kCacheHeaderBytes;
    trees.cache().write(key, std::vector<unsigned char>(data + skip, data + size));
    playGround(dataDir, mesh);
    return 0;
}
