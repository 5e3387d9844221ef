#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "level/FigureGait.h"
#include "level/SkraalController.h"
#include "platform/Navigation.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/level/LevelEventLog.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// A flat yard with a navigation mesh; the monster stands at the origin with a reach of 2 units, its
// waypoints sit under "Waypoints" (at `parentOffset`), and the player, a still body with its health,
// waits at (30, 0, 30) until a test moves it.
class MonsterTest : public ::testing::Test {
  protected:
    MonsterTest() { game.context().scenes().loadNow("MonsterYard"); }

    Skraal::SkraalController& addMonster(const std::vector<Vector3>& points, float speed = 0,
                                         Vector3 parentOffset = {}) {
        auto& parent = world().createObject("Waypoints");
        parent.transform().setPosition(parentOffset);
        std::vector<platform::Ref<platform::GameObject>> waypoints;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& w = world().createObject(std::string(1, static_cast<char>('A' + i)), &parent.transform());
            w.transform().setLocalPosition(points[i]);
            waypoints.emplace_back(&w);
        }
        auto& monster = world().createObject("Skraal");
        monster.addComponent<platform::Rigidbody>().setIsKinematic(true);
        auto& reach = monster.addComponent<platform::SphereCollider>();
        reach.setIsTrigger(true);
        reach.setRadius(2);
        agent = &monster.addComponent<platform::NavMeshAgent>();
        agent->speed = speed;
        auto& controller = monster.addComponent<Skraal::SkraalController>();
        controller.agent = agent;
        controller.waypoints = waypoints;
        return controller;
    }
    void addPlayer() {
        auto& p = world().createObject("Player");
        p.setTag("Player");
        p.transform().setPosition({30, 1, 30});
        p.addComponent<platform::CharacterController>();
        body = &p.addComponent<FirstPersonController>();
        // Only its safe-area flag matters here: the player stands still.
        body->setEnabled(false);
        health = &p.addComponent<Noct_PlayerHealth>();
        player = &p;
    }
    // Legs and arms hanging from the monster, swung by a gait that follows its agent.
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    int reachedCount() {
        int count = 0;
        for (const auto& record : game.log().records()) count += record.text == "reached";
        return count;
    }
    platform::World& world() { return game.world(); }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content", .seed = 7}};
    platform::NavMeshAgent* agent = nullptr;
    platform::GameObject* player = nullptr;
    FirstPersonController* body = nullptr;
    Noct_PlayerHealth* health = nullptr;
};

// A monster that stands still among close waypoints picks a new goal every frame.
TEST_F(MonsterTest, ThePatrolPickNeverChoosesTheLastWaypoint) {
    const std::vector<Vector3> points = {{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}};
    addMonster(points);
    std::map<std::string, int> picks;
    for (int frame = 0; frame < 200; ++frame) {
        step();
        const Vector3 d = agent->destination();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (Vector3::distance(d, points[i]) < 0.1f) ++picks[std::string(1, static_cast<char>('A' + i))];
    }
    EXPECT_GT(reachedCount(), 100);
    EXPECT_GT(picks["A"], 30);
    EXPECT_GT(picks["B"], 30);
    EXPECT_EQ(picks["C"], 0);
}

// Under a parent away from the origin the first goal is the waypoint's world position, every patrol
// pick its local position.
TEST_F(MonsterTest, ASingleWaypointIsAlwaysPickedFirstByWorldThenByLocalPosition) {
    addMonster({{4, 0, 0}}, 0, {0, 0, 5});
    step();
    EXPECT_LT(Vector3::distance(agent->destination(), {4, 0, 5}), 0.1f);
    step(20);
    ASSERT_GT(reachedCount(), 0);
    EXPECT_LT(Vector3::distance(agent->destination(), {4, 0, 0}), 0.1f);
}

struct NoPickCase {
    const char* name;
    Vector3 waypoint;
    int frames;
};

class MonsterNoPickTest : public MonsterTest, public ::testing::WithParamInterface<NoPickCase> {};

TEST_P(MonsterNoPickTest, ARemainingDistanceOfZeroOrFifteenAndMoreStartsNoPick) {
    addMonster({GetParam().waypoint});
    step(GetParam().frames);
    EXPECT_EQ(reachedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Monster, MonsterNoPickTest,
                         ::testing::Values(
                             // Planned in the navigation update after the monster's first frame.
                             NoPickCase{"PathStillPending", {5, 0, 0}, 1},
                             NoPickCase{"FarWaypoint", {20, 0, 0}, 30}),
                         [](const auto& each) { return std::string(each.param.name); });

// Its planned path to the waypoint it stands on is 0 long: it has reached that one and walks on to another
// (the third waypoint is the one a pick never chooses).
TEST_F(MonsterTest, AMonsterStartingOnItsFirstWaypointWalksOnToAnother) {
    addMonster({{0, 0, 0}, {20, 0, 0}, {-20, 0, 0}}, 3.5f);
    const auto headsForTheSecond = [&] { return Vector3::distance(agent->destination(), {20, 0, 0}) < 0.1f; };
    for (int frame = 0; frame < 100 && !headsForTheSecond(); ++frame) step();
    ASSERT_TRUE(headsForTheSecond()) << "reached " << reachedCount() << " times";
    step(60);
    EXPECT_GT(agent->transform().position().x, 2.0f) << "on its way there";
}

// A goal no path leads to leaves the monster waiting: it has reached nothing.
TEST_F(MonsterTest, AWaypointOffTheMeshIsNeverReached) {
    addMonster({{0, 50, 200}}, 3.5f);
    step(30);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(reachedCount(), 0);
}

// The same close waypoint is reached on the second frame, once its path is planned.
TEST_F(MonsterTest, ACloseWaypointIsReachedOnceItsPathIsPlanned) {
    addMonster({{5, 0, 0}});
    step(2);
    EXPECT_GT(reachedCount(), 0);
}

TEST_F(MonsterTest, InReachOutsideTheSafeAreaThePlayerLosesATenthPerPhysicsStep) {
    addMonster({{10, 0, 0}, {-10, 0, 0}});
    addPlayer();
    step();
    player->transform().setPosition({0, 1, 0});
    // The step the player enters the reach reports the entry, the stays follow.
    step();
    EXPECT_EQ(health->Health, 100.0f);
    step();
    const float first = health->Health;
    EXPECT_NEAR(first, 99.9f, 1e-4f);
    step(49);
    EXPECT_NEAR(health->Health, first - 4.9f, 1e-3f);
}

TEST_F(MonsterTest, TheTouchedPlayerIsChasedUntilTouchedInsideTheSafeArea) {
    auto& monster = addMonster({{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}});
    addPlayer();
    step();
    player->transform().setPosition({1, 1, 0});
    step(2);
    ASSERT_EQ(monster.player.get(), player);
    player->transform().setPosition({8, 1, 8});
    step();
    EXPECT_LT(Vector3::distance(agent->destination(), {8, 0, 8}), 1.1f) << "chases the player";

    player->transform().setPosition({1, 1, 0});
    body->safeArea = true;
    const float before = health->Health;
    step(2);
    EXPECT_EQ(monster.player.get(), nullptr);
    EXPECT_EQ(game.log().records().back().text, "Player safe");
    EXPECT_EQ(health->Health, before);
    const Vector3 goal = agent->destination();
    EXPECT_TRUE(Vector3::distance(goal, {10, 0, 0}) < 0.1f || Vector3::distance(goal, {-10, 0, 0}) < 0.1f)
        << "back to patrol";
}

TEST_F(MonsterTest, APlayerSetInTheSceneIsChasedFromTheStart) {
    addPlayer();
    auto& monster = addMonster({{10, 0, 0}});
    monster.player = player;
    step(2);
    EXPECT_LT(Vector3::distance(agent->destination(), {30, 0, 30}), 1.1f);
}

TEST_F(MonsterTest, WithoutWaypointsTheMonsterReportsItAndStaysIdle) {
    addMonster({});
    step(3);
    ASSERT_FALSE(game.log().records().empty());
    EXPECT_EQ(game.log().records().front().text, "SkraalController on /Skraal needs an agent and a waypoint");
    EXPECT_FALSE(agent->hasPath());
}

// The walk plays one cycle per stride of ground: the stride lengthens from a walk's to a run's with the
// speed, and a figure standing still sways at the idle rate.
TEST(FigureGaitRate, OneCyclePerStrideFromAWalkIntoARunAndTheIdleSwayStanding) {
    Skraal::FigureGait gait;
    const float half = (gait.walkSpeed + gait.runSpeed) / 2;
    const struct {
        const char* name;
        float speed, rate;
    } cases[] = {
        {"standing", 0, gait.idleRate},
        {"walking", gait.walkSpeed, gait.walkSpeed / gait.walkStride},
        {"between", half, half / ((gait.walkStride + gait.runStride) / 2)},
        {"running", gait.runSpeed, gait.runSpeed / gait.runStride},
        {"faster than a run", gait.runSpeed * 2, gait.runSpeed * 2 / gait.runStride},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(gait.playbackRate(c.speed), c.rate, 1e-5f);
    }
}

}  // namespace
}  // namespace skraal::test
