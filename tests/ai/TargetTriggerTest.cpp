/*
 * Checks the target the machine holds and the trigger sphere that marks it in the world. SetTarget
 * stores the target and moves the sphere there at once, while contact between sphere and body is
 * found in a physics step, so the tests step before they ask for arrival. ClearTarget ends arrival
 * within the call. Arrival is read from the machine's flag and from the journal of the current
 * state, which hears of each change once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;
using Journal = std::vector<std::string>;

// What the current state heard of its destination.
Journal arrivals(const Journal& all) {
    Journal out;
    for (const std::string& e : all)
        if (e.ends_with(" reached") || e.ends_with(" left")) out.push_back(e);
    return out;
}

struct ArrivalCase {
    const char* name;
    Vector3 targetPosition;
    bool reached;
    Journal reports;
};
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetArrivalTest : public EnemyRig, public ::testing::WithParamInterface<ArrivalCase> {};

// The enemy's body is a capsule of radius 0.4 from the ground to a height of 2 at the origin; the target
// sphere has the stopping distance of 1 as its radius.
TEST_P(TargetArrivalTest, TheBodyTouchingTheTargetSphereIsArrival) {
    addEnemy();
    step();
    // Drops what start-up wrote, so that the reports compared below belong to this target.
    takeJournal();
    machine->SetTarget(AITargetType::Waypoint, nullptr, GetParam().targetPosition, 0);
    // More than one step, so that a report repeated while the contact lasts would show up as a
    // second entry.
    step(4);
    EXPECT_EQ(machine->isTargetReached(), GetParam().reached);
    EXPECT_EQ(arrivals(takeJournal()), GetParam().reports);
}

// With the sphere at (0.5, 0, 0) the nearest point of the capsule's axis is (0, 0.4, 0), about
// 0.64 away and less than the two radii together, 0.4 + 1 = 1.4. At (4, 1, 0) the distance is 4,
// so sphere and body stay apart.
INSTANTIATE_TEST_SUITE_P(Target, TargetArrivalTest,
                         ::testing::Values(ArrivalCase{"AtTheBody", {0.5f, 0, 0}, true, {"idle reached"}},
                                           ArrivalCase{"FarAway", {20, 0, 0}, false, {}},
                                           // The sensor's reach is no arrival: only the body counts.
                                           ArrivalCase{"InsideTheSensorOnly", {4, 1, 0}, false, {}}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(EnemyRig, ArrivalIsRenewedEveryPhysicsStepAndEndsWhenTheTargetMovesOrIsCleared) {
    addEnemy();
    step();
    machine->SetTarget(AITargetType::Audio, nullptr, {0.5f, 0, 0}, 0);
    step();
    ASSERT_TRUE(machine->isTargetReached());
    takeJournal();
    step(3);
    EXPECT_TRUE(machine->isTargetReached()) << "kept by the stays";
    EXPECT_TRUE(arrivals(takeJournal()).empty()) << "told once";

    // The target moves without being cleared first; the next step finds the contact gone and
    // reports it.
    machine->SetTarget(AITargetType::Audio, nullptr, {15, 0, 0}, 0);
    step();
    EXPECT_FALSE(machine->isTargetReached());
    EXPECT_EQ(arrivals(takeJournal()), Journal{"idle left"});

    machine->SetTarget(AITargetType::Audio, nullptr, {0, 0, 0.5f}, 0);
    step();
    ASSERT_TRUE(machine->isTargetReached());
    // No step runs between clearing and the checks below, so the call itself must end the arrival
    // and report it.
    machine->ClearTarget();
    EXPECT_FALSE(target->enabled());
    EXPECT_FALSE(machine->isTargetReached()) << "the sphere went away with the target";
    EXPECT_EQ(arrivals(takeJournal()), (Journal{"idle reached", "idle left"}));
    step();
    EXPECT_FALSE(machine->isTargetReached());
}

TEST_F(EnemyRig, SettingATargetPlacesSizesAndSwitchesOnTheTargetSphere) {
    addEnemy();
    machine->_stoppingDistance = 2.5f;
    step();
    // No radius is given, so the sphere takes the stopping distance.
    machine->SetTarget(AITargetType::Waypoint, nullptr, {7, 0, 3}, 4);
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->transform().position(), (Vector3{7, 0, 3}));
    EXPECT_FLOAT_EQ(target->radius(), 2.5f);

    // The last argument replaces the stopping distance for this target alone: the next one set
    // without it gets 2.5 again.
    machine->SetTarget(AITargetType::Audio, nullptr, {1, 0, 1}, 4, 0.75f);
    EXPECT_FLOAT_EQ(target->radius(), 0.75f);
    EXPECT_EQ(machine->targetType(), AITargetType::Audio);
    EXPECT_EQ(machine->targetPosition(), (Vector3{1, 0, 1}));
    EXPECT_EQ(machine->targetColliderID(), -1);

    machine->ClearTarget();
    EXPECT_EQ(machine->targetType(), AITargetType::None);
    machine->SetTarget(AITargetType::Waypoint, nullptr, {2, 0, 2}, 1);
    EXPECT_TRUE(target->enabled());
    EXPECT_FLOAT_EQ(target->radius(), 2.5f);
}

// A threat promoted to the target keeps the time it was recorded at and names its collider.
TEST_F(EnemyRig, PromotingARecordCopiesItWhole) {
    addEnemy();
    platform::GameObject& player = addPlayer({3, 1, 0});
    step(5);
    const AITarget seen = machine->VisualThreat;
    ASSERT_EQ(seen.type(), AITargetType::Visual_Player);
    // Lets the clock run on past the record's time; a target stamped anew when it is set would
    // fail the comparisons below.
    step(5);
    machine->SetTarget(seen);
    EXPECT_EQ(machine->_target.time(), seen.time());
    EXPECT_LT(machine->_target.time(), world().time().time());
    EXPECT_EQ(machine->targetColliderID(), player.getComponent<platform::Collider>()->instanceId());
    EXPECT_EQ(target->transform().position(), seen.position());
}

TEST_F(EnemyRig, TheTargetDistanceFollowsTheEnemyEveryPhysicsStep) {
    addEnemy({.targetTrigger = false});
    step();
    machine->SetTarget(AITargetType::Waypoint, nullptr, {10, 0, 0}, 99);
    EXPECT_FLOAT_EQ(machine->_target.distance(), 99.0f) << "as given until the next step";
    step();
    EXPECT_FLOAT_EQ(machine->_target.distance(), 10.0f);
    // The target stays at x = 10, so an enemy at x = 4 is 6 away.
    root->transform().setPosition({4, 0, 0});
    step();
    EXPECT_FLOAT_EQ(machine->_target.distance(), 6.0f);
    machine->ClearTarget();
    step();
    EXPECT_TRUE(std::isinf(machine->_target.distance())) << "no target, no distance";
}

TEST_F(EnemyRig, WithoutATargetSphereTheTargetIsKeptButNeverReached) {
    addEnemy({.targetTrigger = false});
    step();
    // With a sphere present, this position counts as reached in the table above.
    machine->SetTarget(AITargetType::Waypoint, nullptr, {0.5f, 0, 0}, 0);
    step(3);
    EXPECT_EQ(machine->targetType(), AITargetType::Waypoint);
    EXPECT_FALSE(machine->isTargetReached());
    EXPECT_TRUE(arrivals(takeJournal()).empty());
}

}  // namespace
}  // namespace skraal::test
