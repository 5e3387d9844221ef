#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/navigation/DetourNavigation.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/runtime/LogSinks.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using engine::DetourNavigation;
using engine::NavMeshSource;
using platform::NavMeshGeometry;
using platform::NavMeshGeometryShape;
using platform::NavMeshHit;
using platform::NavMeshPath;
using platform::Vector3;

// A run of the courtyard scene on a data directory shared between runs.
struct CourtyardRun {
    explicit CourtyardRun(const std::string& dataDir)
        : context(platform::ContextOptions{SKRAAL_TEST_DATA, dataDir, 0}),
          log(std::make_shared<platform::MemoryLogSink>()) {
        context.log().addSink(log);
        engine::installNavigation(context);
        context.scenes().loadNow("Courtyard");
    }
    DetourNavigation& navigation() { return static_cast<DetourNavigation&>(context.world().navigation()); }
    std::string cacheFile() {
        std::string file;
        for (const auto& entry : std::filesystem::directory_iterator(context.options().dataDir))
            if (entry.path().extension() == ".bin") file = entry.path().string();
        return file;
    }
    NavMeshPath pathRoundTheWall() {
        NavMeshPath path;
        navigation().calculatePath({0, 0, -5}, {0, 0, 5}, path);
        return path;
    }

    platform::Context context;
    std::shared_ptr<platform::MemoryLogSink> log;
};

bool sameCorners(const NavMeshPath& a, const NavMeshPath& b) {
    if (a.status != b.status || a.corners.size() != b.corners.size()) return false;
    for (std::size_t i = 0; i < a.corners.size(); ++i)
        if (!(a.corners[i] == b.corners[i])) return false;
    return true;
}

TEST(NavMeshBake, ASceneLoadBakesOnceAndLaterRunsReadTheCache) {
    TempDir data;
    CourtyardRun first(data.path());
    EXPECT_EQ(first.navigation().meshSource(), NavMeshSource::Baked);
    ASSERT_FALSE(first.cacheFile().empty());

    CourtyardRun second(data.path());
    EXPECT_EQ(second.navigation().meshSource(), NavMeshSource::Cache);
    EXPECT_TRUE(sameCorners(first.pathRoundTheWall(), second.pathRoundTheWall()));
    EXPECT_TRUE(second.log->records().empty());
}

TEST(NavMeshBake, ChangedGeometryIsBakedAgain) {
    TempDir data;
    CourtyardRun first(data.path());
    first.context.world().find("Wall")->transform().setPosition({0, 1, 3});
    first.navigation().rebuild();
    EXPECT_EQ(first.navigation().meshSource(), NavMeshSource::Baked);
    NavMeshPath path;
    ASSERT_TRUE(first.navigation().calculatePath({0, 0, -5}, {0, 0, 0}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "the moved wall no longer stands in the way";
}

struct Corruption {
    const char* name;
    std::function<void(std::string&)> apply;
};

TEST(NavMeshBake, ACorruptCacheIsIgnoredAndRebuilt) {
    const Corruption corruptions[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a byte changed in the mesh", [](std::string& bytes) { bytes[bytes.size() - 40] ^= 0x5a; }},
        {"a byte changed in the header", [](std::string& bytes) { bytes[2] ^= 0x01; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"a text file", [](std::string& bytes) { bytes = "not a navigation mesh"; }},
    };
    for (const auto& c : corruptions) {
        SCOPED_TRACE(c.name);
        TempDir data;
        std::string file;
        NavMeshPath original;
        {
            CourtyardRun first(data.path());
            file = first.cacheFile();
            original = first.pathRoundTheWall();
        }
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        CourtyardRun second(data.path());
        EXPECT_EQ(second.navigation().meshSource(), NavMeshSource::Baked);
        EXPECT_TRUE(second.log->contains("navigation cache " + file + " is unreadable; baking again"));
        EXPECT_TRUE(sameCorners(original, second.pathRoundTheWall()));

        CourtyardRun third(data.path());
        EXPECT_EQ(third.navigation().meshSource(), NavMeshSource::Cache)
            << "the rebuilt mesh replaced the file";
    }
}

// One square metre of walkable triangles at the origin, given in either turning order.
struct TriangleCase {
    const char* name;
    std::vector<int> triangles;
    bool walkable;
};

TEST(NavMeshBake, TrianglesAreWalkableWhenTheyTurnClockwiseSeenFromAbove) {
    const TriangleCase cases[] = {
        {"clockwise", {0, 1, 2, 0, 2, 3}, true},
        {"counter-clockwise", {0, 2, 1, 0, 3, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext game;
        auto& floor = game.world().createObject("Floor").addComponent<NavMeshGeometry>();
        floor.shape = NavMeshGeometryShape::Triangles;
        floor.vertices = {{-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}};
        floor.triangles = c.triangles;
        auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
        navigation.rebuild();
        NavMeshHit hit;
        EXPECT_EQ(navigation.samplePosition({1, 0.5f, 1}, hit, 1), c.walkable);
    }
}

TEST(NavMeshBake, GeometryWithBadTrianglesIsLeftOutWithAnError) {
    TestContext game;
    auto& ground = game.world().createObject("Ground").addComponent<NavMeshGeometry>();
    ground.size = {10, 1, 10};
    ground.transform().setPosition({0, -0.5f, 0});
    auto& broken = game.world().createObject("Broken").addComponent<NavMeshGeometry>();
    broken.shape = NavMeshGeometryShape::Triangles;
    broken.vertices = {{20, 0, 0}, {20, 0, 4}, {24, 0, 4}};
    broken.triangles = {0, 1, 3};
    auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
    navigation.rebuild();
    EXPECT_TRUE(
        game.log().contains("NavMeshGeometry on /Broken left out of the navigation mesh: triangles need "
                            "three indices each, every one below the vertex count 3"));
    NavMeshHit hit;
    EXPECT_TRUE(navigation.samplePosition({0, 0, 0}, hit, 1)) << "the rest is baked";
}

TEST(NavMeshBake, InactiveGeometryIsNotBaked) {
    TestContext game;
    auto& ground = game.world().createObject("Ground").addComponent<NavMeshGeometry>();
    ground.size = {10, 1, 10};
    auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
    ground.gameObject().setActive(false);
    navigation.rebuild();
    EXPECT_EQ(navigation.meshSource(), NavMeshSource::None);
    ground.gameObject().setActive(true);
    navigation.rebuild();
    EXPECT_EQ(navigation.meshSource(), NavMeshSource::Baked);
}

}  // namespace
}  // namespace skraal::test
