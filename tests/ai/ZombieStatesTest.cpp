#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/ai/ZombieRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;
using S = AIStateType;
using Names = std::vector<std::string>;

// A zombie with all six states at the origin, facing +z, on the flat yard; without an animator its
// navigation agent walks it at 1.5 a second.
class ZombieStatesRig : public ZombieRig {
  protected:
    Noct_AIZombieStateMachine& addWalker(S start = S::Idle) {
        addZombie();
        addAllStates();
        zombie->_currentStateType = start;
        root->getComponent<Noct_AIZombieState_Idle>()->_idleTimeRange = {2, 2};
        return *zombie;
    }
    Noct_AIZombieState_Alerted& alerted() { return *root->getComponent<Noct_AIZombieState_Alerted>(); }
    Noct_AIZombieState_Pursuit& pursuit() { return *root->getComponent<Noct_AIZombieState_Pursuit>(); }
    float yaw() { return zombie->transform().eulerAngles().y; }
};

Vector3 inView(float distance) {
    return kSensorHeight + Vector3{0.3f, 0, distance};
}

TEST_F(ZombieStatesRig, AnIdleZombieThatPerceivesNothingHeadsForItsWaypointAfterItsIdleTime) {
    addWalker();
    zombie->_waypointNetwork = &addRoute({{0, 0, 8}});
    wake();
    addPlayer({40, 1, 40});
    step(static_cast<int>(1.9f / platform::Time::kFixedStep));
    EXPECT_EQ(zombie->_currentStateType, S::Idle);
    EXPECT_EQ(zombie->targetType(), AITargetType::None);
    ASSERT_TRUE(stepUntil(S::Alerted, 0.3f));
    EXPECT_EQ(zombie->targetType(), AITargetType::Waypoint);
    // The waypoint lies straight ahead: the patrol resumes as soon as the path is known.
    ASSERT_TRUE(stepUntil(S::Patrol, 0.1f));
    EXPECT_EQ(entered(), (Names{"Idle", "Alerted", "Patrol"}));
    step(50);
    EXPECT_GT(zombie->transform().position().z, 1.0f);
    EXPECT_FLOAT_EQ(zombie->speed(), 1.0f);
}

struct BendCase {
    const char* name;
    // The search resumes the patrol once the path lies this close to the facing.
    float waypointAngle;
};
void PrintTo(const BendCase& c, std::ostream* os) {
    *os << c.name;
}

class BendTest : public ZombieStatesRig, public ::testing::WithParamInterface<BendCase> {};

TEST_P(BendTest, APathThatBendsTooFarIsTurnedToOnTheSpotBeforeThePatrolGoesOn) {
    const BendCase& c = GetParam();
    addWalker(S::Patrol);
    alerted()._waypointAngleThreshold = c.waypointAngle;
    // Behind the zombie: the path bends 180 degrees from its facing.
    zombie->_waypointNetwork = &addRoute({{0, 0, -8}});
    wake();
    addPlayer({40, 1, 40});
    ASSERT_TRUE(stepUntil(S::Alerted, 0.2f));
    const float alertedAt = now();
    const float startYaw = yaw();
    // No turning before the first change of direction is due.
    step(static_cast<int>(1.4f / platform::Time::kFixedStep));
    EXPECT_NEAR(yaw(), startYaw, 0.01f);
    // Then 45 degrees a second until the path lies close enough to the facing.
    ASSERT_TRUE(stepUntil(S::Patrol, 5.0f));
    EXPECT_NEAR(now() - alertedAt, 1.5f + (180.0f - c.waypointAngle) / 45.0f, 0.1f);
    EXPECT_EQ(entered(), (Names{"Patrol", "Alerted", "Patrol"}));
}

// The default, and the shipped zombie's: below the patrol's 80 degrees, so that a resumed patrol does not
// hand the zombie straight back to the search.
INSTANTIATE_TEST_SUITE_P(Zombie, BendTest,
                         ::testing::Values(BendCase{"Default", 90}, BendCase{"Shipped", 70}),
                         [](const auto& each) { return std::string(each.param.name); });

// With the search's default of 90 degrees a path between 80 and 90 degrees off would pass the zombie
// between patrol and search every frame; the shipped zombie searches until it is within 70.
TEST_F(ZombieStatesRig, AZombieThatSearchesUntilItFacesItsPathWalksOnWithoutFlipping) {
    addWalker(S::Patrol);
    alerted()._waypointAngleThreshold = 70;
    zombie->_waypointNetwork = &addRoute({{0, 0, -8}});
    wake();
    addPlayer({40, 1, 40});
    ASSERT_TRUE(stepUntil(S::Alerted, 0.2f));
    ASSERT_TRUE(stepUntil(S::Patrol, 5.0f));
    step(50);
    EXPECT_EQ(entered(), (Names{"Patrol", "Alerted", "Patrol"}));
    EXPECT_LT(zombie->transform().position().z, -0.5f);
}

TEST_F(ZombieStatesRig, APatrolVisitsTheWaypointsInOrderAndStartsAgainAtTheFirst) {
    addWalker(S::Patrol);
    zombie->_waypointNetwork = &addRoute({{0, 0, 4}, {3, 0, 6}, {0, 0, 8}});
    // Turning on the spot is not what this is about.
    root->getComponent<Noct_AIZombieState_Patrol>()->_turnOnSpotThreshold = 180;
    wake();
    addPlayer({40, 1, 40});
    std::vector<int> visited{zombie->_currentWaypoint};
    for (int i = 0; i < 30 * 50 && visited.size() < 6; ++i) {
        step();
        if (zombie->_currentWaypoint != visited.back()) visited.push_back(zombie->_currentWaypoint);
    }
    // -1 until the patrol picks its first waypoint.
    EXPECT_EQ(visited, (std::vector<int>{-1, 0, 1, 2, 0, 1}));
}

struct ThreatCase {
    const char* name;
    S start;
    // What the zombie perceives once it has settled into its start state.
    enum Stimulus { Player, HidingPlayer, Beam, Sound, Food } stimulus;
    S next;
    AITargetType target;
};
void PrintTo(const ThreatCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreatTransitionTest : public ZombieStatesRig, public ::testing::WithParamInterface<ThreatCase> {};

TEST_P(ThreatTransitionTest, WhatTheZombiePerceivesBecomesItsTargetAndDecidesItsNextState) {
    const ThreatCase& c = GetParam();
    addWalker(c.start);
    zombie->_satisfaction = 0.5f;
    // Far away, so that a patrol walks on; the alerted state would head there after 10 seconds.
    zombie->_waypointNetwork = &addRoute({{0, 0, 30}});
    wake();
    platform::GameObject& player = addPlayer({40, 1, 40});
    step(3);
    ASSERT_EQ(zombie->_currentStateType, c.start);
    switch (c.stimulus) {
        case ThreatCase::HidingPlayer:
            hiding->Hiding = true;
            [[fallthrough]];
        case ThreatCase::Player:
            player.transform().setPosition(inView(3));
            break;
        case ThreatCase::Beam: {
            auto& beam = world().createObject("Beam");
            beam.setTag("AI Flashlight");
            beam.transform().setPosition(kSensorHeight + Vector3{2, 0, 0});
            auto& box = beam.addComponent<platform::BoxCollider>();
            box.setIsTrigger(true);
            box.setSize({0.5f, 0.5f, 10});
            break;
        }
        case ThreatCase::Sound:
            addStimulus("AI Sound Emitter", kSensorHeight + Vector3{-3, 0, 0}, 6);
            break;
        case ThreatCase::Food:
            addStimulus("AI Food", {0.3f, 0.3f, 2}, 0.3f, "Visual Aggravator").setIsTrigger(false);
            break;
    }
    step(2);
    EXPECT_EQ(zombie->_currentStateType, c.next);
    EXPECT_EQ(zombie->targetType(), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Zombie, ThreatTransitionTest,
    ::testing::Values(
        ThreatCase{"IdleSeesThePlayer", S::Idle, ThreatCase::Player, S::Pursuit, AITargetType::Visual_Player},
        ThreatCase{"IdleSeesABeam", S::Idle, ThreatCase::Beam, S::Alerted, AITargetType::Visual_Light},
        ThreatCase{"IdleHearsASound", S::Idle, ThreatCase::Sound, S::Alerted, AITargetType::Audio},
        ThreatCase{"IdleSeesFood", S::Idle, ThreatCase::Food, S::Pursuit, AITargetType::Visual_Food},
        ThreatCase{"IdleSeesAHidingPlayer", S::Idle, ThreatCase::HidingPlayer, S::Pursuit,
                   AITargetType::Visual_Player},
        ThreatCase{"PatrolSeesThePlayer", S::Patrol, ThreatCase::Player, S::Pursuit,
                   AITargetType::Visual_Player},
        ThreatCase{"PatrolSeesAHidingPlayer", S::Patrol, ThreatCase::HidingPlayer, S::Pursuit,
                   AITargetType::Visual_Player},
        ThreatCase{"PatrolHearsASound", S::Patrol, ThreatCase::Sound, S::Alerted, AITargetType::Audio},
        // Half hungry, the zombie walks to food up to half its sensor radius away.
        ThreatCase{"PatrolSeesNearFood", S::Patrol, ThreatCase::Food, S::Pursuit, AITargetType::Visual_Food},
        ThreatCase{"AlertedSeesThePlayer", S::Alerted, ThreatCase::Player, S::Pursuit,
                   AITargetType::Visual_Player},
        ThreatCase{"AlertedIgnoresAHidingPlayer", S::Alerted, ThreatCase::HidingPlayer, S::Alerted,
                   AITargetType::None},
        ThreatCase{"AlertedSeesFoodWithNoTarget", S::Alerted, ThreatCase::Food, S::Pursuit,
                   AITargetType::Visual_Food}),
    [](const auto& each) { return std::string(each.param.name); });

struct TurnCase {
    const char* name;
    // Where the sound is, on the ground beside the zombie.
    float x;
    // The way the zombie turns: +1 to its right.
    int seeking;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchTurnTest : public ZombieStatesRig, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SearchTurnTest, ACleverZombieTurnsTowardsASoundAndPursuesOnceItFacesIt) {
    const TurnCase& c = GetParam();
    addWalker();
    zombie->_intelligence = 1;
    wake();
    addPlayer({40, 1, 40});
    addStimulus("AI Sound Emitter", {c.x, 0.1f, 0}, 6);
    ASSERT_TRUE(stepUntil(S::Alerted, 0.1f));
    const float alertedAt = now();
    // The first change of direction is due after 1.5 seconds; then 80 degrees at 45 a second.
    ASSERT_TRUE(stepUntil(S::Pursuit, 4));
    EXPECT_EQ(zombie->seeking(), 0);
    EXPECT_NEAR(now() - alertedAt, 1.5f + 80.0f / 45.0f, 0.1f);
    EXPECT_NEAR(yaw(), c.seeking > 0 ? 80.0f : 280.0f, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, SearchTurnTest,
                         ::testing::Values(TurnCase{"SoundOnTheRight", 4, 1},
                                           TurnCase{"SoundOnTheLeft", -4, -1}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ZombieStatesRig, APursuitOfAPlayerLostFromSightIsGivenUpAfterFortySeconds) {
    addWalker();
    wake();
    platform::GameObject& player = addPlayer(inView(4.5f));
    ASSERT_TRUE(stepUntil(S::Pursuit, 0.2f));
    // Slow enough never to reach the place the player was last seen.
    agent->speed = 0.02f;
    player.transform().setPosition({40, 1, 40});
    const float pursuitFrom = now();
    ASSERT_TRUE(stepUntil(S::Patrol, 41));
    EXPECT_NEAR(now() - pursuitFrom, pursuit()._maxDuration, 0.1f);
}

TEST_F(ZombieStatesRig, ReachingASoundClearsTheTargetAndTheSearchEndsAtTheWaypoint) {
    addWalker();
    zombie->_waypointNetwork = &addRoute({{8, 0, -8}});
    wake();
    addPlayer({40, 1, 40});
    // Almost straight ahead on the ground: the alerted zombie faces it within 10 degrees and pursues.
    platform::SphereCollider& sound = addStimulus("AI Sound Emitter", {0.2f, 0, 4}, 6);
    ASSERT_TRUE(stepUntil(S::Pursuit, 0.2f));
    EXPECT_EQ(entered(), (Names{"Idle", "Alerted", "Pursuit"}));
    EXPECT_EQ(zombie->targetType(), AITargetType::Audio);
    // The sound stops once it is heard.
    world().destroy(sound.gameObject());
    ASSERT_TRUE(stepUntil(S::Alerted, 5));
    EXPECT_EQ(zombie->targetType(), AITargetType::None);
    const float searchFrom = now();
    step(static_cast<int>(9.8f / platform::Time::kFixedStep));
    EXPECT_EQ(zombie->targetType(), AITargetType::None);
    step(static_cast<int>(0.4f / platform::Time::kFixedStep));
    EXPECT_EQ(zombie->targetType(), AITargetType::Waypoint);
    EXPECT_NEAR(now() - searchFrom, 10.2f, 0.05f);
}

TEST_F(ZombieStatesRig, AnAttackDrawsABlowEveryFrameInReachAndEndsWithNone) {
    addWalker();
    wake();
    platform::GameObject& player = addPlayer(inView(2));
    ASSERT_TRUE(stepUntil(S::Pursuit, 0.2f));
    // The player's melee zone reports the zombie in reach.
    zombie->setInMeleeRange(true);
    ASSERT_TRUE(stepUntil(S::Attack, 0.1f));
    std::set<int> blows;
    for (int i = 0; i < 30; ++i) {
        step();
        ASSERT_EQ(zombie->_currentStateType, S::Attack);
        EXPECT_GE(zombie->attackType(), 1);
        EXPECT_LE(zombie->attackType(), 99);
        blows.insert(zombie->attackType());
    }
    EXPECT_GT(blows.size(), 10u);

    zombie->setInMeleeRange(false);
    ASSERT_TRUE(stepUntil(S::Pursuit, 0.1f));
    EXPECT_EQ(zombie->attackType(), 0);

    zombie->setInMeleeRange(true);
    ASSERT_TRUE(stepUntil(S::Attack, 0.1f));
    // Out of sight, the zombie turns to where the player was and searches.
    player.transform().setPosition({40, 1, 40});
    ASSERT_TRUE(stepUntil(S::Alerted, 0.1f));
    EXPECT_EQ(zombie->attackType(), 0);
    EXPECT_EQ(entered(), (Names{"Idle", "Pursuit", "Attack", "Pursuit", "Attack", "Alerted"}));
}

TEST_F(ZombieStatesRig, AHungryZombieWalksToFoodEatsAndLeavesOnceFed) {
    addWalker();
    zombie->_satisfaction = 0.5f;
    zombie->_waypointNetwork = &addRoute({{-8, 0, 8}});
    wake();
    addPlayer({40, 1, 40});
    addStimulus("AI Food", {0.3f, 0.3f, 3}, 0.3f, "Visual Aggravator").setIsTrigger(false);
    ASSERT_TRUE(stepUntil(S::Feeding, 5));
    EXPECT_TRUE(game.log().contains("Food Reached"));
    EXPECT_EQ(entered(), (Names{"Idle", "Pursuit", "feeding"}));
    EXPECT_TRUE(zombie->feeding());
    step(10);
    EXPECT_EQ(zombie->_currentStateType, S::Feeding);

    zombie->setSatisfaction(0.95f);
    ASSERT_TRUE(stepUntil(S::Alerted, 0.1f));
    EXPECT_FALSE(zombie->feeding());
    EXPECT_EQ(zombie->targetType(), AITargetType::Waypoint);
}

TEST_F(ZombieStatesRig, AFeedingZombieLooksUpAtASound) {
    addWalker();
    zombie->_satisfaction = 0.5f;
    wake();
    addPlayer({40, 1, 40});
    addStimulus("AI Food", {0.3f, 0.3f, 3}, 0.3f, "Visual Aggravator").setIsTrigger(false);
    ASSERT_TRUE(stepUntil(S::Feeding, 5));
    addStimulus("AI Sound Emitter", zombie->transform().position() + Vector3{-3, 1, 0}, 6);
    ASSERT_TRUE(stepUntil(S::Alerted, 0.1f));
    EXPECT_EQ(zombie->targetType(), AITargetType::Audio);
}

TEST_F(ZombieStatesRig, AStateWithoutAZombieMachineEntersQuietlyAndStaysIdle) {
    auto& other = world().createObject("Plain Enemy");
    other.addComponent<Noct_AIZombieState_Idle>();
    step();
    auto* idle = other.getComponent<Noct_AIZombieState_Idle>();
    idle->OnEnterState();
    EXPECT_EQ(idle->OnUpdate(), S::Idle);
    EXPECT_EQ(entered(), (Names{"Idle"}));
}

}  // namespace
}  // namespace skraal::test
