/*
 * Asks a navigation mesh for the nearest walkable point to a position and for the route between
 * two positions, and checks the results within small tolerances. The Courtyard scene supplies
 * ground, a wall on it and an island the ground does not connect to; one test uses a bare
 * TestContext instead. Queries report through both a return value and an output object, so the
 * tests check that the two agree.
 */
#include <gtest/gtest.h>

#include "tests/engine/navigation/Courtyard.h"

namespace skraal::test {
namespace {

using platform::NavMeshHit;
using platform::NavMeshPath;
using platform::NavMeshPathStatus;
using platform::Vector3;

struct SampleCase {
    const char* name;
    Vector3 source;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found
    float tolerance;
};

TEST(Navigation, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    Courtyard yard;
    // The ground's walkable edge lies an agent radius and a voxel or two inside its side, near x = 9.2;
    // the mesh lies up to a voxel above the geometry.
    const SampleCase cases[] = {
        {"above the ground", {3, 2, -5}, 3, true, {3, 0, -5}, 0.15f},
        {"above the ground, too far", {3, 2, -5}, 1.5f, false, {}, 0},
        {"beside the ground", {15, 0, -5}, 6.5f, true, {9.2f, 0, -5}, 0.25f},
        {"beside the ground, too far", {15, 0, -5}, 5, false, {}, 0},
        {"inside the search box but beyond the distance", {12, 3.4f, -5}, 4, false, {}, 0},
        {"below the island", {0, -1, 30}, 2, true, {0, 0, 30}, 0.15f},
    };
    // For the search box case the edge is 12 - 9.2 = 2.8 away in x and the ground 3.4 away in y,
    // each under 4, but sqrt(2.8 * 2.8 + 3.4 * 3.4) is about 4.4, so nothing may be found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(yard.navigation().samplePosition(c.source, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(Vector3::distance(hit.position, c.expected), 0.0f, c.tolerance)
            << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
        EXPECT_NEAR(hit.distance, Vector3::distance(c.source, hit.position), 1e-4f);
    }
}

TEST(Navigation, SamplePositionInsideAnObstacleFindsTheGroundBesideIt) {
    Courtyard yard;
    NavMeshHit hit;
    ASSERT_TRUE(yard.navigation().samplePosition({2, 1, 0}, hit, 2));
    EXPECT_GE(std::fabs(hit.position.z), 0.9f)
        << "the wall and the agent's radius around it are not walkable";
    EXPECT_NEAR(hit.position.x, 2.0f, 0.15f);
}

TEST(Navigation, WithoutWalkableGeometryNothingIsFound) {
    TestContext game;
    auto& navigation = game.world().navigation();
    NavMeshHit hit;
    EXPECT_FALSE(navigation.samplePosition({0, 0, 0}, hit, 100));
    NavMeshPath path;
    EXPECT_FALSE(navigation.calculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(Navigation, CalculatePathEndsAtTheDestinationOrTheNearestReachablePoint) {
    Courtyard yard;
    NavMeshPath path;
    ASSERT_TRUE(yard.navigation().calculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u) << "start, a corner round the wall, the end";
    EXPECT_NEAR(Vector3::distance(path.corners.back(), {0, 0, 5}), 0.0f, 0.15f);

    ASSERT_TRUE(yard.navigation().calculatePath({0, 0, -5}, {0, 0, 30}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The island at z = 30 cannot be reached on foot, so the route stops near the ground's far
    // edge, between 8.5 and 10.
    EXPECT_GT(path.corners.back().z, 8.5f);
    EXPECT_LT(path.corners.back().z, 10.0f);

    // The path object still holds the partial route's corners here, so the empty list shows that a
    // failed query clears its output.
    EXPECT_FALSE(yard.navigation().calculatePath({0, 0, -5}, {100, 0, 100}, path));
    EXPECT_TRUE(path.corners.empty());
}

}  // namespace
}  // namespace skraal::test
