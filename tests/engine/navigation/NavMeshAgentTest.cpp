/*
 * Walks an agent through the courtyard scene one simulated frame at a time and checks how it
 * plans, steers, stops, warps and recovers when the mesh is replaced. A destination is only
 * recorded when it is requested; the next frame plans the path, so the tests run at least one
 * frame before they read path results. Each test builds its own scene, so agent settings changed
 * in one do not reach another. Frames last 1/60 s, which the distance limits rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/navigation/Courtyard.h"

namespace skraal::test {
namespace {

using platform::NavMeshPath;
using platform::NavMeshPathStatus;
using platform::Vector3;

// Adds up the legs from the given point through the corners, moving its by-value start along as it
// goes. Starting at the path's own first corner makes the first leg zero, and a path without
// corners gives 0.
float pathLength(const NavMeshPath& path, Vector3 from) {
    float length = 0;
    for (Vector3 corner : path.corners) {
        length += Vector3::distance(from, corner);
        from = corner;
    }
    return length;
}

// Both comparisons are strict, so a point exactly on a wall face counts as outside. Height is
// ignored.
bool insideWall(Vector3 p) {
    return std::fabs(p.x) < 6.0f && std::fabs(p.z) < 0.5f;
}

TEST(NavMeshAgent, RoutesAroundTheWallAndStopsAtItsStoppingDistance) {
    Courtyard yard;
    const Vector3 goal{0, 0, 5};
    ASSERT_TRUE(yard.walker().setDestination(goal));
    float widest = 0;
    // The position is checked after every frame because a shortcut through the wall would not show
    // at the end of the walk. There is no early exit, so the checks after the loop see an agent
    // that has had time to come to rest.
    for (int frame = 0; frame < 900; ++frame) {
        yard.game().frames(1);
        Vector3 p = yard.walkerPosition();
        ASSERT_FALSE(insideWall(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_GE(widest, 6.0f) << "the walk went round an end of the wall";
    EXPECT_EQ(yard.walker().pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(yard.walker().hasPath());
    EXPECT_LE(yard.walker().remainingDistance(), 0.5f);
    EXPECT_LT(yard.walker().velocity().magnitude(), 1e-3f);
    const float gap = Vector3::distance(yard.walkerPosition(), goal);
    EXPECT_LE(gap, 0.5f + 0.01f);
    EXPECT_GE(gap, 0.4f) << "stopped short of the goal, not on it";
}

TEST(NavMeshAgent, ANewRequestIsPendingWithNoRemainingDistanceUntilTheNextUpdate) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setDestination({0, 0, 5});
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);

    NavMeshPath expected;
    ASSERT_TRUE(yard.navigation().calculatePath(yard.walkerPosition(), {0, 0, 5}, expected));
    const float length = pathLength(expected, expected.corners.front());
    // The straight line is 10 m. Round a wall end it is at least twice the distance from (0, -5)
    // to (6, 0), about 15.6 m, so 12 tells the two apart.
    ASSERT_GT(length, 12.0f) << "the planned walk goes round the wall";
    yard.game().frames(1);
    EXPECT_FALSE(agent.pathPending());
    // Planned and then walked for one frame at most.
    EXPECT_LE(agent.remainingDistance(), length + 1e-3f);
    // The frame that plans may also move the agent, by at most speed / 60 metres, so the remaining
    // distance may already be that much shorter.
    EXPECT_GE(agent.remainingDistance(), length - agent.speed / 60.0f - 1e-3f);

    yard.game().frames(30);
    const float before = agent.remainingDistance();
    EXPECT_LT(before, length);
    agent.setDestination({8, 0, -8});
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    yard.game().frames(1);
    EXPECT_FALSE(agent.pathPending());
    // The new goal lies on the walker's side of the wall, so the path is one straight leg and its
    // length is the direct distance.
    EXPECT_NEAR(agent.remainingDistance(), Vector3::distance(yard.walkerPosition(), {8, 0, -8}), 0.2f);
}

TEST(NavMeshAgent, AnUnreachableDestinationGivesAPartialPathToTheEdgeFacingIt) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setDestination({-2, 0, 30});  // on the island
    // walk() runs a frame before its first check, so the zero remaining distance of a pending
    // request does not end it at once.
    yard.walk(900);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(agent.hasPath());
    const Vector3 p = yard.walkerPosition();
    EXPECT_GT(p.z, 8.5f) << "walked to the ground's edge facing the island";
    EXPECT_LT(p.z, 10.0f);
    EXPECT_LT(std::fabs(p.x), 3.0f) << "in front of the island";
}

TEST(NavMeshAgent, ADestinationFarFromTheMeshHasNoPath) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setDestination({100, 0, 100});
    yard.game().frames(10);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    // Zero remaining distance does not mean arrival: a pending request and a failed one read the
    // same, so hasPath() and pathStatus() have to tell them apart.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), {0, 0, -5}), 0.0f, 0.15f);
}

TEST(NavMeshAgent, SteersTowardsTheNextCornerAndFacesItsMotion) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.angularSpeed = 720;
    agent.setDestination({0, 0, 5});
    yard.game().frames(20);
    const Vector3 p = yard.walkerPosition();
    const Vector3 corner = agent.steeringTarget();
    // Start and goal both have x = 0, so the two ends of the wall are equally near and either sign
    // of x is right.
    EXPECT_NEAR(std::fabs(corner.x), 6.5f, 0.5f) << "the first corner is at an end of the wall";
    EXPECT_NEAR(corner.z, -1.0f, 0.5f);
    const Vector3 toCorner = (corner - p).normalized();
    // The dot product of unit vectors is the cosine of the angle between them: 0.99 allows about 8
    // degrees, and the 0.95 for the facing below about 18.
    EXPECT_GT(Vector3::dot(agent.desiredVelocity().normalized(), toCorner), 0.99f);
    EXPECT_NEAR(agent.desiredVelocity().magnitude(), agent.speed, 1e-3f);
    const Vector3 forward = yard.world().find("Walker")->transform().forward();
    EXPECT_GT(Vector3::dot(forward, agent.velocity().normalized()), 0.95f);
}

TEST(NavMeshAgent, WithPositionUpdatesOffOnlyTheSimulatedPositionMoves) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.updatePosition = false;
    agent.setDestination({8, 0, -5});
    yard.game().frames(60);
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), {0, 0, -5}), 0.0f, 1e-4f);
    // The simulation goes on without the object: its progress is read from nextPosition(), while
    // the transform checked above stays where it was.
    EXPECT_GT(agent.nextPosition().x, 1.0f);
}

TEST(NavMeshAgent, KeepsItsObjectTheBaseOffsetAboveTheMesh) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.baseOffset = 1.0f;
    agent.setDestination({8, 0, -5});
    yard.game().frames(30);
    EXPECT_NEAR(yard.walkerPosition().y, 1.0f, 0.15f);
    // nextPosition() includes the base offset, so it matches the object's height and not the
    // height of the mesh.
    EXPECT_NEAR(agent.nextPosition().y, yard.walkerPosition().y, 1e-5f);
}

TEST(NavMeshAgent, StoppedHoldsStillAndKeepsThePath) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setDestination({8, 0, -5});
    yard.game().frames(30);
    agent.isStopped = true;
    yard.game().frames(60);  // brakes within half a second
    const Vector3 held = yard.walkerPosition();
    yard.game().frames(30);
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), held), 0.0f, 1e-4f);
    EXPECT_TRUE(agent.hasPath());
    // The stop has to come well before arrival, otherwise standing still would prove nothing.
    // Clearing isStopped then resumes the kept path without a new request.
    EXPECT_GT(agent.remainingDistance(), 1.0f);
    agent.isStopped = false;
    yard.walk(600);
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), {8, 0, -5}), 0.5f, 0.1f);
}

TEST(NavMeshAgent, WarpsOntoTheMeshAtOnceAndRefusesPointsFarFromIt) {
    Courtyard yard;
    auto& agent = yard.walker();
    EXPECT_TRUE(agent.warp({-7, 0.3f, 6}));
    // No frame runs between the warp and this check, so the object itself must have moved within
    // the call. The refused warp below must leave it there.
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), {-7, 0, 6}), 0.0f, 0.15f);
    EXPECT_FALSE(agent.warp({50, 0, 50}));
    EXPECT_NEAR(Vector3::distance(yard.walkerPosition(), {-7, 0, 6}), 0.0f, 0.15f);
}

TEST(NavMeshAgent, ASetVelocityDrivesTheNextUpdate) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setVelocity({6, 0, 0});  // root motion of one frame
    yard.game().frames(1);
    // The set velocity is used unchanged for one update: 6 m/s for 1/60 s is 0.1 m.
    EXPECT_NEAR(yard.walkerPosition().x, 0.1f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, 6.0f, 1e-4f);
    yard.game().frames(1);  // without a path the agent brakes from there
    EXPECT_LT(agent.velocity().x, 6.0f);
}

TEST(NavMeshAgent, APathOnAReplacedMeshIsStaleUntilPlannedAgain) {
    Courtyard yard;
    auto& agent = yard.walker();
    agent.setDestination({0, 0, 5});
    yard.game().frames(10);
    EXPECT_FALSE(agent.isPathStale());
    yard.navigation().rebuild();
    EXPECT_TRUE(agent.isPathStale());
    // No new destination is set here; the update itself plans again to the old one on the new
    // mesh.
    yard.game().frames(1);
    EXPECT_FALSE(agent.isPathStale());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 5.0f);
}

TEST(NavMeshAgent, WalksTheSameWayOnEveryRun) {
    auto trace = [] {
        Courtyard yard;
        yard.walker().setDestination({0, 0, 5});
        std::vector<Vector3> positions;
        for (int i = 0; i < 300; ++i) {
            yard.game().frames(1);
            positions.push_back(yard.walkerPosition());
        }
        return positions;
    };
    // Compares all 300 positions of two separate scenes. The ways round either end of the wall are
    // equally long, so the choice of side has to repeat as well.
    EXPECT_EQ(trace(), trace());
}

}  // namespace
}  // namespace skraal::test
