/*
 * Bakes navigation meshes from small scenes and checks where each mesh came from, what was logged
 * and whether paths and point queries work on it. The first group starts runs one after another on
 * a shared data directory, so that a later run finds the cache an earlier one wrote. The others
 * build geometry in an empty world, call rebuild() and expect either a usable mesh or a logged
 * reason. Most are tables of cases, where every row gets a fresh world so that neither its
 * geometry nor its log reaches the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/World.h"
#include "tests/engine/navigation/CacheFile.h"
#include "tests/engine/navigation/CourtyardRun.h"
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

// Gives the tile of a cache file a polygon count its data does not hold.
void claimPolygons(std::string& bytes, int count) {
    // The edit goes through CacheFile, which keeps the checksum right, so the file is refused for
    // its counts and not already for its checksum.
    CacheFile file(bytes);
    dtMeshHeader header = file.tileHeader();
    header.polyCount = count;
    file.setTileHeader(header);
    bytes = file.bytes();
}

TEST(NavMeshBake, ASceneLoadBakesOnceAndLaterRunsReadTheCache) {
    TempDir data;
    CourtyardRun first(data.path());
    EXPECT_EQ(first.navigation().meshSource(), NavMeshSource::Baked);
    ASSERT_FALSE(first.cacheFile().empty());

    // The first run has written its cache by the time its constructor returns, so it can stay
    // alive while the second one reads the file.
    CourtyardRun second(data.path());
    EXPECT_EQ(second.navigation().meshSource(), NavMeshSource::Cache);
    EXPECT_TRUE(sameCorners(first.pathRoundTheWall(), second.pathRoundTheWall()));
    // Reading a good cache logs nothing, so an empty log also rules out a warning that was
    // followed by a successful load.
    EXPECT_TRUE(second.log->records().empty());
}

TEST(NavMeshBake, ChangedGeometryIsBakedAgain) {
    TempDir data;
    CourtyardRun first(data.path());
    first.context.world().find("Wall")->transform().setPosition({0, 1, 3});
    first.navigation().rebuild();
    // The data directory still holds the mesh baked at scene load. Getting Baked here shows that a
    // mesh for the old wall position is not accepted for the new one.
    EXPECT_EQ(first.navigation().meshSource(), NavMeshSource::Baked);
    NavMeshPath path;
    // The goal (0, 0, 0) was inside the wall, which covered z from -0.5 to 0.5. With the wall
    // centred on z = 3 the way is straight, leaving just the start and end corners.
    ASSERT_TRUE(first.navigation().calculatePath({0, 0, -5}, {0, 0, 0}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "the moved wall no longer stands in the way";
}

// One way to spoil a cache file: apply changes its bytes in place, and reason is how the
// explanation in the warning must begin.
struct Corruption {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* reason;
};

TEST(NavMeshBake, ACorruptCacheIsIgnoredAndRebuilt) {
    // The rows pin down which check speaks first: a damaged header start is reported as a foreign
    // file, not as a wrong checksum. An exclusive or with a nonzero value changes the byte
    // whatever it held, so those rows cannot turn into no change at all.
    const Corruption corruptions[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, "it holds "},
        {"a byte changed in the mesh", [](std::string& bytes) { bytes[bytes.size() - 40] ^= 0x5a; },
         "its checksum is wrong"},
        {"a byte changed in the header", [](std::string& bytes) { bytes[2] ^= 0x01; },
         "it is not a navmesh cache file"},
        {"empty", [](std::string& bytes) { bytes.clear(); }, "it is shorter than its header"},
        {"a text file", [](std::string& bytes) { bytes = "not a navigation mesh"; },
         "it is shorter than its header"},
        {"a tile claiming 100000 polygons under a right checksum",
         [](std::string& bytes) { claimPolygons(bytes, 100000); }, "the mesh is unusable: its counts need"},
    };
    for (const auto& c : corruptions) {
        SCOPED_TRACE(c.name);
        TempDir data;
        std::string file;
        NavMeshPath original;
        {
            // The first run ends with this block, before its file is edited, so what it leaves to
            // the second run is the file on disk. The path is kept for comparison.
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
        // The stream is a temporary, destroyed at the end of the statement. That flushes and
        // closes the file before the second run opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        CourtyardRun second(data.path());
        EXPECT_EQ(second.navigation().meshSource(), NavMeshSource::Baked);
        // Only the start and the end of the warning are compared, because its middle can hold
        // sizes that depend on the baked mesh. When no record matches, the text is empty and fails
        // the check of the ending.
        const std::string warning =
            loggedStartingWith(*second.log, "navigation cache " + file + " is unreadable: " + c.reason);
        EXPECT_TRUE(warning.ends_with("; baking again")) << testing::PrintToString(second.log->lines());
        EXPECT_TRUE(sameCorners(original, second.pathRoundTheWall()));

        // A third run is needed to see the repair: the second baked its mesh in memory, and only a
        // later reader shows that the file was replaced too.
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
    // With x to the right and z up the page, the vertices 0 to 3 are the lower left, upper left,
    // upper right and lower right corners. 0, 1, 2 goes up and then right, which is clockwise;
    // swapping the last two indices of each triangle turns it over without changing the area
    // covered.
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
        // The point is half a metre above the floor, within the search distance of 1, and well
        // inside the edges. Only the turning order can decide whether it is found.
        EXPECT_EQ(navigation.samplePosition({1, 0.5f, 1}, hit, 1), c.walkable);
    }
}

// Geometry on "Broken" beside a 10 x 10 m ground, spoilt in one way.
struct BrokenGeometryCase {
    const char* name;
    std::function<void(NavMeshGeometry&)> spoil;
    const char* reason;
};

TEST(NavMeshBake, BrokenGeometryIsLeftOutWithAnErrorAndTheRestBaked) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Makes a spoil function from vertices and indices. The inner lambda copies both, because it
    // is called long after this call's parameters are gone.
    auto triangles = [](std::vector<Vector3> vertices, std::vector<int> indices) {
        return [=](NavMeshGeometry& g) {
            g.shape = NavMeshGeometryShape::Triangles;
            g.vertices = vertices;
            g.triangles = indices;
        };
    };
    // In the first row there are three vertices, so 2 is the last valid index and 3 is the first
    // one past the end.
    const BrokenGeometryCase cases[] = {
        {"a triangle index past the vertices", triangles({{20, 0, 0}, {20, 0, 4}, {24, 0, 4}}, {0, 1, 3}),
         "triangles need three indices each, every one below the vertex count 3"},
        {"a vertex at infinity", triangles({{20, 0, 0}, {20, 0, 4}, {kInfinity, 0, 4}}, {0, 1, 2}),
         "its world-space vertices are not finite"},
        {"a vertex that is not a number",
         triangles({{20, 0, 0}, {20, std::numeric_limits<float>::quiet_NaN(), 4}, {24, 0, 4}}, {0, 1, 2}),
         "its world-space vertices are not finite"},
        {"a box scaled beyond the largest number",
         [](NavMeshGeometry& g) {
             // Size and scale are finite on their own, but 1e30 times 1e20 is 1e50, beyond the
             // largest float of about 3.4e38. The overflow only appears in world space, so
             // checking the component's own fields would miss it.
             g.size = {1e30f, 1, 1e30f};
             g.transform().setLocalScale({1e20f, 1, 1e20f});
         },
         "its world-space vertices are not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext game;
        auto& ground = game.world().createObject("Ground").addComponent<NavMeshGeometry>();
        ground.size = {10, 1, 10};
        // The box is 1 m tall, so centring it at -0.5 puts its top at y = 0, where the query below
        // looks.
        ground.transform().setPosition({0, -0.5f, 0});
        c.spoil(game.world().createObject("Broken").addComponent<NavMeshGeometry>());
        auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
        navigation.rebuild();
        EXPECT_TRUE(game.log().contains(
            std::string("NavMeshGeometry on /Broken left out of the navigation mesh: ") + c.reason))
            << testing::PrintToString(game.log().lines());
        EXPECT_EQ(navigation.meshSource(), NavMeshSource::Baked);
        NavMeshHit hit;
        EXPECT_TRUE(navigation.samplePosition({0, 0, 0}, hit, 1)) << "the rest is baked";
        EXPECT_NEAR(hit.position.x, 0.0f, 0.2f);
    }
}

// A scene that cannot be baked as a whole: build fills an empty world, and reason is the text
// expected after the common start of the message.
struct UnbakeableCase {
    const char* name;
    std::function<void(platform::World&)> build;
    const char* reason;
};

// A walkable 10 x 10 m box centred at the point.
void box(platform::World& world, Vector3 at, Vector3 size = {10, 1, 10}) {
    auto& geometry = world.createObject("Box").addComponent<NavMeshGeometry>();
    geometry.size = size;
    geometry.transform().setPosition(at);
}

TEST(NavMeshBake, GeometryTheGridCannotHoldIsRefusedAndPlayGoesOn) {
    const UnbakeableCase cases[] = {
        {"two boxes 100 km apart",
         [](platform::World& w) {
             // The centres are 100000 m apart and each box reaches 5 m beyond its centre, which
             // gives the 100010 m of the message. The next row repeats this along negative z, so
             // both horizontal axes are measured.
             box(w, {0, 0, 0});
             box(w, {100000, 0, 0});
         },
         "the walkable geometry spans 100010 m; one mesh covers at most 1000 m"},
        {"two boxes 100 km apart the other way",
         [](platform::World& w) {
             box(w, {0, 0, 0});
             box(w, {0, 0, -100000});
         },
         "the walkable geometry spans 100010 m; one mesh covers at most 1000 m"},
        {"floors 1 km above each other",
         [](platform::World& w) {
             // The height runs from 0.5 m below the lower centre to 0.5 m above the upper one:
             // 1000 + 1 = 1001 m.
             box(w, {0, 0, 0});
             box(w, {0, 1000, 0});
         },
         "the walkable geometry is 1001 m tall; one mesh covers at most 819 m"},
        {"a plank narrower than a voxel",
         [](platform::World& w) {
             box(w, {0, 0, 0}, {0.05f, 0.2f, 10});
         },
         "the walkable geometry is narrower than one voxel"},
        {"points too far apart to measure",
         [](platform::World& w) {
             auto& g = w.createObject("Huge").addComponent<NavMeshGeometry>();
             g.shape = NavMeshGeometryShape::Triangles;
             // Every coordinate is a finite float, but the extent from -3e38 to 3e38 is 6e38 and
             // overflows. The check on single vertices therefore passes, and the refusal has to
             // come from the measured bounds.
             g.vertices = {{-3e38f, 0, -3e38f}, {-3e38f, 0, 3e38f}, {3e38f, 0, 3e38f}};
             g.triangles = {0, 1, 2};
         },
         "the walkable geometry is not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext game;
        c.build(game.world());
        auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
        navigation.rebuild();
        EXPECT_TRUE(game.log().contains(std::string("navigation mesh not baked: ") + c.reason))
            << testing::PrintToString(game.log().lines());
        EXPECT_EQ(navigation.meshSource(), NavMeshSource::None);
        NavMeshHit hit;
        EXPECT_FALSE(navigation.samplePosition({0, 0, 0}, hit, 5));
        // Runs frames with no mesh at all, since the world has to keep updating after a refused
        // bake.
        game.frames(2);
    }
}

struct SettingsCase {
    const char* name;
    std::function<void(engine::NavMeshBakeSettings&)> change;
    const char* reason;
};

TEST(NavMeshBake, SettingsTheBakeCannotUseAreRefused) {
    // The row with the NaN radius expects the finiteness message, not the one for a negative
    // radius: comparisons with NaN are false, so a range check alone could let it through.
    const SettingsCase cases[] = {
        {"no voxel width", [](auto& s) { s.cellSize = 0; }, "the voxel size is not positive"},
        {"a negative voxel height", [](auto& s) { s.cellHeight = -0.1f; }, "the voxel size is not positive"},
        {"a radius that is not a number", [](auto& s) { s.agentRadius = std::nanf(""); },
         "the bake settings are not all finite"},
        {"an infinite climb", [](auto& s) { s.maxClimb = std::numeric_limits<float>::infinity(); },
         "the bake settings are not all finite"},
        {"a negative radius", [](auto& s) { s.agentRadius = -0.5f; },
         "the agent radius or climb is negative"},
        {"a negative climb", [](auto& s) { s.maxClimb = -1; }, "the agent radius or climb is negative"},
        {"upright walls walkable", [](auto& s) { s.maxSlope = 90; },
         "the walkable slope is not between 0 and 90 degrees"},
        {"a radius of 30 m", [](auto& s) { s.agentRadius = 30; },
         "the agent radius is wider than 127 voxels"},
        {"an agent two voxels tall", [](auto& s) { s.agentHeight = 0.2f; },
         "the agent is shorter than three voxels"},
        {"an agent 1 km tall", [](auto& s) { s.agentHeight = 1000; },
         "the agent is taller than a voxel column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext game;
        // The ground is bakeable, so a refusal can come only from the one setting that the case
        // changes from its default.
        box(game.world(), {0, -0.5f, 0});
        engine::NavMeshBakeSettings settings;
        c.change(settings);
        // Uses a navigation object of its own instead of the world's, because the bake settings
        // are given to the constructor.
        DetourNavigation navigation(game.world(), "", settings);
        navigation.rebuild();
        EXPECT_TRUE(game.log().contains(std::string("navigation mesh not baked: ") + c.reason))
            << testing::PrintToString(game.log().lines());
        EXPECT_EQ(navigation.meshSource(), NavMeshSource::None);
    }
}

TEST(NavMeshBake, TrianglesWithoutAreaAreHarmless) {
    TestContext game;
    box(game.world(), {0, -0.5f, 0});
    auto& flat = game.world().createObject("Flat").addComponent<NavMeshGeometry>();
    flat.shape = NavMeshGeometryShape::Triangles;
    // The three points lie on one line, and the second triangle repeats a single vertex, so
    // neither has area. They sit on the diagonal that the path below follows, where a hole or a
    // bump would get in its way.
    flat.vertices = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    flat.triangles = {0, 1, 2, 1, 1, 1};
    auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
    navigation.rebuild();
    // Unlike broken geometry, triangles without area are not reported.
    EXPECT_TRUE(game.log().records().empty()) << testing::PrintToString(game.log().lines());
    NavMeshPath path;
    EXPECT_TRUE(navigation.calculatePath({-3, 0, -3}, {3, 0, 3}, path));
    EXPECT_EQ(path.status, platform::NavMeshPathStatus::PathComplete);
}

TEST(NavMeshBake, InactiveGeometryIsNotBaked) {
    TestContext game;
    auto& ground = game.world().createObject("Ground").addComponent<NavMeshGeometry>();
    ground.size = {10, 1, 10};
    auto& navigation = static_cast<DetourNavigation&>(game.world().navigation());
    // This is the only geometry in the world, so switching it off leaves nothing to bake and the
    // source is None. Each change takes effect at the rebuild() after it.
    ground.gameObject().setActive(false);
    navigation.rebuild();
    EXPECT_EQ(navigation.meshSource(), NavMeshSource::None);
    ground.gameObject().setActive(true);
    navigation.rebuild();
    EXPECT_EQ(navigation.meshSource(), NavMeshSource::Baked);
}

}  // namespace
}  // namespace skraal::test
