// The navigation cache as a scene load reads it. The input is a cache file: first read as it is (the
// header checks), then, its bytes after the header sealed again with a matching header, as the cache of
// a small courtyard (so they reach the mesh reader), whose mesh is then queried. A bad mesh must be
// baked again, never crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/navigation/DetourNavigation.h"
#include "engine/navigation/WalkableGeometry.h"
#include "engine/runtime/Context.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Navigation.h"
#include "platform/World.h"

namespace {

using platform::Vector3;
using skraal::engine::DetourNavigation;

// Magic, content hash, mesh size and checksum in front of the mesh (engine/navigation/NavMeshCache.cpp).
constexpr std::size_t kCacheHeaderBytes = 32;

// A coarse grid keeps the bakes after a refused mesh quick.
skraal::engine::NavMeshBakeSettings coarse() {
    skraal::engine::NavMeshBakeSettings settings;
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.2f;
    return settings;
}

void addBox(platform::World& world, const char* name, Vector3 position, Vector3 size, bool walkable) {
    platform::GameObject& object = world.createObject(name);
    object.transform().setPosition(position);
    auto& geometry = object.addComponent<platform::NavMeshGeometry>();
    geometry.size = size;
    geometry.walkable = walkable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ContextOptions options;
    options.dataDir = skraal::fuzz::scratchDir() + "/data";
    platform::Context game(options);
    platform::World& world = game.world();
    addBox(world, "Ground", {0, -0.5f, 0}, {20, 1, 20}, true);
    addBox(world, "Wall", {0, 1, 0}, {12, 2, 1}, false);
    DetourNavigation navigation(world, options.dataDir, coarse());
    const std::uint64_t key = skraal::engine::WalkableGeometry::collect(world).contentHash(coarse());

    {
        std::ofstream(navigation.cache().fileFor(key), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    navigation.cache().read(key);

    const std::size_t skip = size < kCacheHeaderBytes ? size : kCacheHeaderBytes;
    navigation.cache().write(key, std::vector<unsigned char>(data + skip, data + size));
    navigation.rebuild();
    platform::NavMeshHit hit;
    navigation.samplePosition({3, 0, -5}, hit, 2.0f);
    platform::NavMeshPath path;
    navigation.calculatePath({0, 0, -5}, {0, 0, 5}, path);
    return 0;
}
