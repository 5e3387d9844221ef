/*
 * Checks what a zombie makes of the things inside its sensor: the player, beams and food end up in
 * VisualThreat, sounds in AudioThreat. Each perception test adds a zombie with only the idle
 * state, wakes it, places stimuli around the sensor and runs two steps before reading the threats.
 * The parameter tables put cases just inside and just outside each limit, so a changed formula
 * shows up as a flipped case. The last test covers how a state binds to its machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ai/Noct_AIZombieState_Idle.h"
#include "tests/ai/ScriptedState.h"
#include "tests/ai/ZombieRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;
using T = AITargetType;

// The zombie at the origin faces +z; its sensor is at (0, 1, 0), radius 10; with the default sight (0.5)
// it sees 5 ahead, and with the default field of view (50) 25 degrees to each side.
class PerceptionRig : public ZombieRig {
  protected:
    // Leaves the root inactive, so a test can still set hearing, intelligence or satisfaction
    // before it calls wake().
    Noct_AIZombieStateMachine& addWatcher() {
        addZombie();
        addState<Noct_AIZombieState_Idle>();
        return *zombie;
    }
};

// A point level with the sensor; 0 degrees is +z and positive angles turn towards +x. ahead(3, 20)
// is about (1.03, 1, 2.82).
Vector3 ahead(float distance, float degreesRight) {
    const float r = degreesRight * platform::mathf::kDeg2Rad;
    return kSensorHeight + Vector3{std::sin(r), 0, std::cos(r)} * distance;
}

struct SightCase {
    const char* name;
    Vector3 player;
    // A wall of the level between, when its size is not zero.
    Vector3 wallAt;
    // Zero, the value of {} in the table, means that no wall is built.
    Vector3 wallSize;
    AITargetType seen;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class SightTest : public PerceptionRig, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, ThePlayerIsSeenInsideTheFieldOfViewWithinSightAndInTheOpen) {
    const SightCase& c = GetParam();
    addWatcher();
    wake();
    platform::GameObject& player = addPlayer(c.player);
    if (c.wallSize != Vector3::zero()) addWall(c.wallAt, c.wallSize);
    step(2);
    EXPECT_EQ(zombie->VisualThreat.type(), c.seen);
    // Distance is compared only for a seen player, since an empty threat holds infinity. It runs
    // from the sensor to the player's centre, not to the surface of its sphere.
    if (c.seen == T::Visual_Player) {
        EXPECT_EQ(zombie->VisualThreat.collider(), player.getComponent<platform::Collider>());
        EXPECT_NEAR(zombie->VisualThreat.distance(), Vector3::distance(c.player, zombie->sensorPosition()),
                    1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zombie, SightTest,
    ::testing::Values(
        // The zombie's own arm is held out between its sensor and the player: it does not block.
        SightCase{"StraightAheadPastItsOwnArm", ahead(3, 0), {}, {}, T::Visual_Player},
        SightCase{"WithinHalfTheFieldOfView", ahead(3, 20), {}, {}, T::Visual_Player},
        SightCase{"OutsideHalfTheFieldOfView", ahead(3, 30), {}, {}, T::None},
        SightCase{"OnTheOtherSide", ahead(3, -30), {}, {}, T::None},
        SightCase{"JustWithinSight", ahead(4.8f, 10), {}, {}, T::Visual_Player},
        SightCase{"InTheSensorButBeyondSight", ahead(5.5f, 0), {}, {}, T::None},
        SightCase{"BehindAWall", ahead(4, 0), {0, 1, 2.5f}, {4, 3, 0.2f}, T::None},
        SightCase{"BesideAWall", ahead(4, 0), {3, 1, 2.5f}, {2, 3, 0.2f}, T::Visual_Player}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(PerceptionRig, AnotherZombiesArmBlocksTheViewWhereItsOwnDoesNot) {
    addWatcher();
    wake();
    // addZombie() points root and zombie at the newest one, so the watcher has to be kept before
    // the second call.
    Noct_AIZombieStateMachine* watcher = zombie;
    // A second zombie stands to the side, its arm held out across the watcher's line of sight.
    addZombie({-1, 0, 1.5f}, "Other Zombie");
    // Turned to face +x, the second zombie holds its arm 1 to its right in the world, at (0, 1,
    // 1.5): right on the line from the sensor to the player at z = 4.
    root->transform().setRotation(platform::Quaternion::euler(0, 90, 0));
    wake();
    addPlayer(ahead(4, 0));
    step(2);
    EXPECT_EQ(watcher->VisualThreat.type(), T::None);

    // With only this zombie moved away the player is seen, which proves that it was the obstacle.
    world().find("Other Zombie")->transform().setPosition({-6, 0, 1.5f});
    step(2);
    EXPECT_EQ(watcher->VisualThreat.type(), T::Visual_Player);
}

TEST_F(PerceptionRig, ANearerPlayerReplacesAFartherOneInTheSameStep) {
    addWatcher();
    wake();
    addPlayer(ahead(4.5f, 0));
    // Both players are within sight and the field of view, and both give the same threat type, so
    // the collider has to tell which one was kept.
    platform::GameObject& nearer = addPlayer(ahead(2, 5));
    step(2);
    EXPECT_EQ(zombie->VisualThreat.collider(), nearer.getComponent<platform::Collider>());
}

struct HearingCase {
    const char* name;
    float hearing;
    // The emitter's distance from the sensor; its loudness (radius) is 4.
    float distance;
    bool heard;
};
void PrintTo(const HearingCase& c, std::ostream* os) {
    *os << c.name;
}

class HearingTest : public PerceptionRig, public ::testing::WithParamInterface<HearingCase> {};

// The cases fit a reach of radius / (2 - hearing): with radius 4 that is 4 at full hearing, 2 at
// none and about 2.67 at 0.5. A zombie with hearing 0 therefore still hears sounds close to their
// source.
TEST_P(HearingTest, ASoundIsHeardWithinThePartOfItsSphereTheZombiesHearingReaches) {
    const HearingCase& c = GetParam();
    addWatcher();
    zombie->_hearing = c.hearing;
    wake();
    // Behind the zombie: sounds need no line of sight.
    platform::SphereCollider& sound =
        addStimulus("AI Sound Emitter", kSensorHeight - Vector3{0, 0, c.distance}, 4);
    step(2);
    EXPECT_EQ(zombie->AudioThreat.type(), c.heard ? T::Audio : T::None);
    if (c.heard) {
        EXPECT_EQ(zombie->AudioThreat.collider(), &sound);
        EXPECT_NEAR(zombie->AudioThreat.distance(),
                    Vector3::distance(sound.transform().position(), zombie->sensorPosition()), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Zombie, HearingTest,
                         ::testing::Values(HearingCase{"FullHearingInsideTheSphere", 1, 3.9f, true},
                                           HearingCase{"FullHearingOutsideTheSphere", 1, 4.2f, false},
                                           HearingCase{"DeafWithinHalfTheRadius", 0, 1.9f, true},
                                           HearingCase{"DeafBeyondHalfTheRadius", 0, 2.1f, false},
                                           HearingCase{"HalfHearingWithinTwoThirds", 0.5f, 2.6f, true},
                                           HearingCase{"HalfHearingBeyondTwoThirds", 0.5f, 2.8f, false}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(PerceptionRig, TheNearestAudibleSoundOfTheStepWins) {
    addWatcher();
    wake();
    addStimulus("AI Sound Emitter", {3, 1, 0}, 5);
    // 2 from the sensor against 3 for the first; equal loudness leaves distance to decide, and the
    // nearer one is added last.
    platform::SphereCollider& nearer = addStimulus("AI Sound Emitter", {-2, 1, 0}, 5);
    step(2);
    EXPECT_EQ(zombie->AudioThreat.collider(), &nearer);
}

struct BeamCase {
    const char* name;
    float intelligence;
    // The beam's distance from the sensor; its length is 10.
    float distance;
    bool playerInSight;
    AITargetType seen;
};
void PrintTo(const BeamCase& c, std::ostream* os) {
    *os << c.name;
}

class BeamTest : public PerceptionRig, public ::testing::WithParamInterface<BeamCase> {};

// The beam counts as close while distance / length is within the zombie's intelligence. It lies 90
// degrees to the right, outside the field of view, so its direction does not matter.
TEST_P(BeamTest, ABeamIsNoticedWhenCloseInBeamLengthsButNeverOverASeenPlayer) {
    const BeamCase& c = GetParam();
    addWatcher();
    zombie->_intelligence = c.intelligence;
    wake();
    if (c.playerInSight) addPlayer(ahead(3, 0));
    auto& beam = world().createObject("Beam");
    beam.setTag("AI Flashlight");
    beam.transform().setPosition(kSensorHeight + Vector3{c.distance, 0, 0});
    auto& box = beam.addComponent<platform::BoxCollider>();
    box.setIsTrigger(true);
    // A depth of 5 times the scale of 2 set below gives the length of 10 that the table relies on.
    box.setSize({0.5f, 0.5f, 5});
    // The beam's length is its box's depth times its world scale.
    beam.transform().setLocalScale({1, 1, 2});
    step(2);
    EXPECT_EQ(zombie->VisualThreat.type(), c.seen);
}

// At length 10, intelligence 0.5 reaches 5 and 0.3 reaches 3. The light cases have no player in
// the scene, so a beam is noticed without one. In the last case the beam at 2 is nearer than the
// player at 3, so kind outranks distance.
INSTANTIATE_TEST_SUITE_P(
    Zombie, BeamTest,
    ::testing::Values(BeamCase{"WithinHalfItsLength", 0.5f, 4.8f, false, T::Visual_Light},
                      BeamCase{"BeyondHalfItsLength", 0.5f, 5.3f, false, T::None},
                      BeamCase{"ADullZombieNeedsItCloser", 0.3f, 3.5f, false, T::None},
                      BeamCase{"ADullZombieCloseBy", 0.3f, 2.8f, false, T::Visual_Light},
                      BeamCase{"ASeenPlayerComesFirst", 0.5f, 2, true, T::Visual_Player}),
    [](const auto& each) { return std::string(each.param.name); });

struct FoodCase {
    const char* name;
    float satisfaction;
    bool soundKnown;
    AITargetType seen;
};
void PrintTo(const FoodCase& c, std::ostream* os) {
    *os << c.name;
}

class FoodTest : public PerceptionRig, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodTest, FoodIsSeenOnlyByAHungryZombieThatHearsNothing) {
    const FoodCase& c = GetParam();
    addWatcher();
    zombie->_satisfaction = c.satisfaction;
    wake();
    // Nothing is seen at all without a player in the scene; this one is far away.
    addPlayer({40, 1, 40});
    // At 2 behind the sensor with radius 5 the sound is within half its radius, where even a deaf
    // zombie hears it.
    if (c.soundKnown) addStimulus("AI Sound Emitter", {0, 1, -2}, 5);
    // About 3.1 from the sensor and 16 degrees off its axis, so sight and field of view do not
    // rule it out and only hunger and sound decide.
    platform::SphereCollider& food = addStimulus("AI Food", {0.5f, 0.3f, 3}, 0.3f, "Visual Aggravator");
    food.setIsTrigger(false);
    step(2);
    EXPECT_EQ(zombie->VisualThreat.type(), c.seen);
}

// 0.9 still counts as hungry, so the limit itself is included. The last case is hungrier yet sees
// nothing, because a known sound suppresses food.
INSTANTIATE_TEST_SUITE_P(Zombie, FoodTest,
                         ::testing::Values(FoodCase{"Fed", 1.0f, false, T::None},
                                           FoodCase{"JustHungryEnough", 0.9f, false, T::Visual_Food},
                                           FoodCase{"HungryButHearingSomething", 0.5f, true, T::None}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(PerceptionRig, NothingIsSeenWhileTheSceneHasNoPlayer) {
    addWatcher();
    zombie->_satisfaction = 0.5f;
    wake();
    // The same food in the same place as in FoodTest, for a hungry zombie; only the missing player
    // makes the difference.
    addStimulus("AI Food", {0.5f, 0.3f, 3}, 0.3f, "Visual Aggravator").setIsTrigger(false);
    step(2);
    EXPECT_EQ(zombie->VisualThreat.type(), T::None);
}

TEST_F(PerceptionRig, ThreatsAreEmptyInAStepWithNothingInTheSensor) {
    addWatcher();
    wake();
    platform::GameObject& player = addPlayer(ahead(3, 0));
    addStimulus("AI Sound Emitter", {0, 1, -2}, 5);
    step(2);
    // Both threats must be filled first, or finding them empty later would not show that they were
    // cleared.
    ASSERT_EQ(zombie->VisualThreat.type(), T::Visual_Player);
    ASSERT_EQ(zombie->AudioThreat.type(), T::Audio);
    // The objects are moved and not destroyed, so the threats have to empty because nothing is in
    // the sensor any more, not because a collider is gone.
    player.transform().setPosition({40, 1, 40});
    world().find("AI Sound Emitter")->transform().setPosition({-40, 1, 0});
    step(2);
    EXPECT_EQ(zombie->VisualThreat.type(), T::None);
    // An empty threat is infinitely far away, so any real stimulus counts as nearer.
    EXPECT_TRUE(std::isinf(zombie->VisualThreat.distance()));
    EXPECT_EQ(zombie->AudioThreat.type(), T::None);
    EXPECT_TRUE(std::isinf(zombie->AudioThreat.distance()));
}

TEST_F(PerceptionRig, AZombieStateAttachesOnlyToAZombieMachine) {
    auto& other = world().createObject("Plain Enemy");
    other.setActive(false);
    // A state machine that is not a zombie's; the idle state must leave both of its references
    // null.
    other.addComponent<TestStateMachine>();
    auto& idle = other.addComponent<Noct_AIZombieState_Idle>();
    other.setActive(true);
    step();
    EXPECT_EQ(idle._stateMachine.get(), nullptr);
    EXPECT_EQ(idle._zombieStateMachine.get(), nullptr);
    // Without a machine the update must still be callable, and it stays in its own state.
    EXPECT_EQ(idle.OnUpdate(), AIStateType::Idle);

    addWatcher();
    wake();
    step();
    // The counterpart: the same state on a real zombie does bind, so the null references above
    // come from the kind of machine.
    auto* attached = root->getComponent<Noct_AIZombieState_Idle>();
    EXPECT_EQ(attached->_zombieStateMachine.get(), zombie);
}

}  // namespace
}  // namespace skraal::test
