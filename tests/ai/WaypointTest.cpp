/*
 * Checks which waypoint of a route the machine heads for next, in order or at random, and that the
 * choice becomes its target. GetWaypointPosition(true) moves the index on before it gives a
 * position, while false keeps a valid index. An enemy has to be added before a network, because
 * the network is hooked into the machine. When there is no waypoint to give, the result is the
 * zero vector and the target set before stays.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ai/Noct_AIWaypointNetwork.h"
#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// Waypoint i stands at (10 (i + 1), 0, 0).
Vector3 waypointAt(int i) {
    // Index 0 gives x = 10 and index 2 gives x = 30. None lies at the origin, so the zero vector
    // can't be taken for a waypoint.
    return {10.0f * static_cast<float>(i + 1), 0, 0};
}

class WaypointRig : public EnemyRig {
  protected:
    Noct_AIWaypointNetwork& addNetwork(int count, bool random) {
        auto& route = world().createObject("Route");
        network = &route.addComponent<Noct_AIWaypointNetwork>();
        for (int i = 0; i < count; ++i) {
            auto& w = world().createObject("W" + std::to_string(i), &route.transform());
            w.transform().setPosition(waypointAt(i));
            // The place in this list is the index the machine counts with, so the order of adding
            // matters.
            network->Waypoints.emplace_back(&w.transform());
        }
        machine->_waypointNetwork = network;
        machine->_randomPatrol = random;
        return *network;
    }
    // The waypoint indices visited by one first pick and then `increments` steps on.
    std::vector<int> walk(int increments) {
        std::vector<int> visited;
        // The call without the increment gives the starting point, so the list has one entry more
        // than there are increments: walk(5) returns six.
        machine->GetWaypointPosition(false);
        visited.push_back(machine->_currentWaypoint);
        for (int i = 0; i < increments; ++i) {
            const Vector3 p = machine->GetWaypointPosition(true);
            // Ties the returned position to the index. EXPECT is used because a fatal ASSERT can't
            // stand in a function that returns a value.
            EXPECT_EQ(p, waypointAt(machine->_currentWaypoint));
            visited.push_back(machine->_currentWaypoint);
        }
        return visited;
    }
    Noct_AIWaypointNetwork* network = nullptr;
};

struct OrderCase {
    const char* name;
    int count;
    int increments;
    std::vector<int> visited;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class SequentialPatrolTest : public WaypointRig, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SequentialPatrolTest, WaypointsFollowInOrderAndWrapToTheFirst) {
    addEnemy();
    addNetwork(GetParam().count, false);
    EXPECT_EQ(walk(GetParam().increments), GetParam().visited);
}

INSTANTIATE_TEST_SUITE_P(Waypoints, SequentialPatrolTest,
                         ::testing::Values(OrderCase{"Three", 3, 5, {0, 1, 2, 0, 1, 2}},
                                           OrderCase{"One", 1, 3, {0, 0, 0, 0}}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(WaypointRig, RandomPatrolOverTwoWaypointsAlternatesStrictly) {
    addEnemy();
    addNetwork(2, true);
    const std::vector<int> visited = walk(20);
    for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]) << i;
}

TEST_F(WaypointRig, RandomPatrolNeverPicksTheSameWaypointTwiceInARowAndReachesThemAll) {
    addEnemy();
    addNetwork(4, true);
    const std::vector<int> visited = walk(60);
    std::vector<int> seen(4, 0);
    for (std::size_t i = 0; i < visited.size(); ++i) {
        // Fatal checks, because the value is used as an index just below.
        ASSERT_GE(visited[i], 0);
        ASSERT_LT(visited[i], 4);
        ++seen[static_cast<std::size_t>(visited[i])];
        if (i) {
            EXPECT_NE(visited[i], visited[i - 1]) << i;
        }
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(WaypointRig, RandomPatrolOverOneWaypointStaysOnIt) {
    addEnemy();
    addNetwork(1, true);
    // The rule against repeats can't hold with a single waypoint, so the pick has to settle for
    // index 0 again.
    EXPECT_EQ(walk(3), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(WaypointRig, TheChosenWaypointBecomesTheTargetWithItsDistance) {
    addEnemy({.position = {0, 0, 5}});
    addNetwork(2, false);
    step();
    const Vector3 p = machine->GetWaypointPosition(false);
    EXPECT_EQ(p, waypointAt(0));
    EXPECT_EQ(machine->targetType(), AITargetType::Waypoint);
    EXPECT_EQ(machine->targetPosition(), waypointAt(0));
    EXPECT_EQ(machine->targetColliderID(), -1);
    // From (0, 0, 5) to (10, 0, 0) is the root of 125, about 11.18, and it must be right without
    // waiting for a physics step.
    EXPECT_NEAR(machine->_target.distance(), Vector3::distance({0, 0, 5}, waypointAt(0)), 1e-4f);
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->transform().position(), waypointAt(0));
    // Without the increment the same waypoint is given again.
    EXPECT_EQ(machine->GetWaypointPosition(false), waypointAt(0));
    EXPECT_EQ(machine->_currentWaypoint, 0);
}

struct NowhereCase {
    const char* name;
    // -1: no network at all.
    int count;
    // Waypoint slots left empty.
    std::vector<int> emptySlots;
    int startIndex;
    bool increment;
    // The index moves on even when the slot it reaches is empty, so this can differ from
    // startIndex.
    int indexAfter;
};
void PrintTo(const NowhereCase& c, std::ostream* os) {
    *os << c.name;
}

class NowhereToGoTest : public WaypointRig, public ::testing::WithParamInterface<NowhereCase> {};

TEST_P(NowhereToGoTest, GivesTheZeroVectorAndLeavesTheTargetAlone) {
    const NowhereCase& c = GetParam();
    addEnemy();
    if (c.count >= 0) addNetwork(c.count, false);
    // A case without a network must list no empty slots, since the pointer is then null here.
    for (int slot : c.emptySlots) network->Waypoints[static_cast<std::size_t>(slot)] = nullptr;
    machine->_currentWaypoint = c.startIndex;
    machine->SetTarget(AITargetType::Audio, nullptr, {3, 0, 3}, 2);
    EXPECT_EQ(machine->GetWaypointPosition(c.increment), Vector3::zero());
    EXPECT_EQ(machine->_currentWaypoint, c.indexAfter);
    EXPECT_EQ(machine->targetType(), AITargetType::Audio);
    EXPECT_EQ(machine->targetPosition(), (Vector3{3, 0, 3}));
}

// From -1 the increment leads to slot 0 and from 1 to slot 2; both are empty, and the index stays
// there. With no network or no slots it stays at -1. Index 5 in a route of two is neither used nor
// corrected without the increment.
INSTANTIATE_TEST_SUITE_P(Waypoints, NowhereToGoTest,
                         ::testing::Values(NowhereCase{"NoNetwork", -1, {}, -1, true, -1},
                                           NowhereCase{"EmptyNetwork", 0, {}, -1, true, -1},
                                           NowhereCase{"FirstSlotEmpty", 2, {0}, -1, true, 0},
                                           NowhereCase{"NextSlotEmpty", 3, {2}, 1, true, 2},
                                           // An index set beyond the route in the scene.
                                           NowhereCase{"IndexBeyondTheRoute", 2, {}, 5, false, 5}),
                         [](const auto& each) { return std::string(each.param.name); });

// Asked to move on from an index beyond the route, the machine wraps into it.
TEST_F(WaypointRig, StepsOnFromAnIndexBeyondTheRouteWrapIntoIt) {
    addEnemy();
    addNetwork(3, false);
    machine->_currentWaypoint = 7;
    // (7 + 1) mod 3 is 2; a plain reset to the start would give 0.
    machine->NextWaypoint();
    EXPECT_EQ(machine->_currentWaypoint, 2);
}

}  // namespace
}  // namespace skraal::test
