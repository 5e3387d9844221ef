/*
 * Checks how animator states steer the enemy's state machine: root-motion requests counted on
 * entering a state and taken back on leaving, a cinematic flag set on both occasions, and the
 * callbacks the current state hears each frame. Most tests build an enemy with an animator and a
 * navigation agent, choose a state through "Mode" or "Scene", step some frames and read the
 * machine. Setting the number back to 0 leaves the state, which shows only after a further step.
 * The counter test does without the animator and sends its requests straight to the machine.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "ai/Noct_RootMotionConfigurator.h"
#include "platform/Asset.h"
#include "platform/Navigation.h"
#include "platform/animation/Animator.h"
#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// The enemy's controller: base-layer states entered while "Mode" holds their number (Walk 1, Shuffle 2,
// Spin 3, Drift 4; all play a stride of 2 units and 90 degrees a second), and cinematic-layer states
// entered while "Scene" holds theirs (Eat 1, Roar 2).
class AnimatedEnemyRig : public EnemyRig {
  protected:
    void addAnimatedEnemy() {
        addEnemy({.sensor = false}, false);
        animator = &root->addComponent<platform::Animator>();
        animator->controller = world().assets().get<platform::AnimatorController>("animations/Enemy");
        agent = &root->addComponent<platform::NavMeshAgent>();
        // Activated only once the animator and the agent are in place, so that both can be found
        // from the first active frame.
        root->setActive(true);
        // The root-motion test expects updateRotation to be false after this, so that a change of
        // heading has to come from the animation and not from the agent's steering.
        machine->NavAgentControl(true, false);
        step();
    }
    platform::Animator* animator = nullptr;
    platform::NavMeshAgent* agent = nullptr;
};

struct RootMotionCase {
    const char* name;
    int mode;
    bool rootPosition;
    bool rootRotation;
};
// GoogleTest calls this to show a parameter in its output; without it a struct is printed as raw
// bytes.
void PrintTo(const RootMotionCase& c, std::ostream* os) {
    *os << c.name;
}

class RootMotionTest : public AnimatedEnemyRig, public ::testing::WithParamInterface<RootMotionCase> {};

TEST_P(RootMotionTest, PlayingStatesRequestRootMotionAndTheAnimationDrivesTheEnemy) {
    const RootMotionCase& c = GetParam();
    addAnimatedEnemy();
    EXPECT_FALSE(agent->updateRotation);
    animator->setInteger("Mode", c.mode);
    step(25);
    EXPECT_EQ(machine->useRootPosition(), c.rootPosition);
    EXPECT_EQ(machine->useRootRotation(), c.rootRotation);
    // The stride's move becomes the agent's velocity; its turn the enemy's heading.
    EXPECT_NEAR(agent->velocity().magnitude(), c.rootPosition ? 2.0f : 0.0f, 0.05f);
    // In the 0.48 seconds of motion that the turn below implies, a straight walk at 2 units a
    // second covers 0.96, well past the 0.5 limit.
    EXPECT_EQ(root->transform().position().magnitude() > 0.5f, c.rootPosition);
    const float yaw = root->transform().eulerAngles().y;
    if (c.rootRotation) {
        // 43.2 degrees at 90 a second is 0.48 seconds of turning; the 2 degrees of tolerance allow
        // about 0.02 seconds either way.
        EXPECT_NEAR(yaw, 43.2f, 2.0f);
    } else {
        EXPECT_NEAR(yaw, 0.0f, 1e-3f);
    }

    animator->setInteger("Mode", 0);
    step();
    // Exactly zero, since a request left over would keep root motion on in states that never asked
    // for it.
    EXPECT_EQ(machine->_rootPositionRefCount, 0);
    EXPECT_EQ(machine->_rootRotationRefCount, 0);
}

// The four cases cover every pairing of position and rotation, so swapping the two would fail in
// Shuffle and Spin.
INSTANTIATE_TEST_SUITE_P(Animation, RootMotionTest,
                         ::testing::Values(RootMotionCase{"Walk", 1, true, true},
                                           RootMotionCase{"Shuffle", 2, true, false},
                                           RootMotionCase{"Spin", 3, false, true},
                                           RootMotionCase{"Drift", 4, false, false}),
                         [](const auto& each) { return std::string(each.param.name); });

struct CounterCase {
    const char* name;
    std::vector<std::pair<int, int>> requests;
    int position;
    int rotation;
    bool usePosition;
    bool useRotation;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kMost = std::numeric_limits<int>::max();

class RootMotionCounterTest : public EnemyRig, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(RootMotionCounterTest, RootMotionIsOnOnlyWhileItsCounterIsAboveZero) {
    addEnemy({.sensor = false});
    // Applied in the order listed, which matters for the saturating case: sums that stop at a
    // limit depend on their order.
    for (auto [p, r] : GetParam().requests) machine->AddRootMotionRequest(p, r);
    EXPECT_EQ(machine->_rootPositionRefCount, GetParam().position);
    EXPECT_EQ(machine->_rootRotationRefCount, GetParam().rotation);
    EXPECT_EQ(machine->useRootPosition(), GetParam().usePosition);
    EXPECT_EQ(machine->useRootRotation(), GetParam().useRotation);
}

// In AboveZeroAgain, -1 + 2 and -2 + 3 both give 1, so both kinds are on. In TwoStatesOneLeft,
// position is 1 + 1 - 1 = 1 and rotation 1 + 0 - 1 = 0, so only position stays on. In the
// saturating case rotation first reaches -kMost, one above the lowest int, then stops at the
// lowest and stays there.
INSTANTIATE_TEST_SUITE_P(
    Animation, RootMotionCounterTest,
    ::testing::Values(CounterCase{"None", {}, 0, 0, false, false},
                      CounterCase{"Negative", {{-1, -2}}, -1, -2, false, false},
                      CounterCase{"BackToZero", {{-1, -2}, {1, 2}}, 0, 0, false, false},
                      CounterCase{"AboveZeroAgain", {{-1, -2}, {2, 3}}, 1, 1, true, true},
                      CounterCase{"TwoStatesOneLeft", {{1, 1}, {1, 0}, {-1, -1}}, 1, 0, true, false},
                      // Counts from scene files at the ends of the int range stay there.
                      CounterCase{"SaturatesAtTheEnds",
                                  {{kMost, -kMost}, {kMost, -kMost}, {1, -1}},
                                  kMost,
                                  std::numeric_limits<int>::min(),
                                  true,
                                  false}),
    [](const auto& each) { return std::string(each.param.name); });

// A request as large as a scene file's int holds is taken back exactly on leaving.
TEST_F(AnimatedEnemyRig, TheLargestRequestsAreTakenBackExactly) {
    addAnimatedEnemy();
    for (auto* link : animator->getBehaviours<Noct_RootMotionConfigurator>()) {
        // The lowest int has no positive counterpart: negated and held to the int range, it would
        // be one short on leaving and the counter would end at -1.
        link->_rootPosition = std::numeric_limits<int>::min();
        link->_rootRotation = std::numeric_limits<int>::max();
    }
    animator->setInteger("Mode", 1);
    step(2);
    // The position count is now far below zero, so it is off, while the rotation count is at the
    // top of the range.
    EXPECT_FALSE(machine->useRootPosition());
    EXPECT_TRUE(machine->useRootRotation());
    animator->setInteger("Mode", 0);
    step(2);
    EXPECT_EQ(machine->_rootPositionRefCount, 0);
    EXPECT_EQ(machine->_rootRotationRefCount, 0);
}

// A configurator that entered its state before it had a machine has nothing to take back on leaving.
TEST_F(AnimatedEnemyRig, LeavingAStateEnteredWithoutAMachineTakesNothingBack) {
    addAnimatedEnemy();
    auto configurators = animator->getBehaviours<Noct_RootMotionConfigurator>();
    // Without this count an empty list would let the loops do nothing and the test pass without
    // checking anything.
    ASSERT_EQ(configurators.size(), 3u);
    for (auto* link : configurators) link->setStateMachine(nullptr);
    animator->setInteger("Mode", 1);
    step(2);
    EXPECT_EQ(machine->_rootPositionRefCount, 0);
    // The machine is back before the state is left, so a configurator that took back what it never
    // added would push the counters off zero.
    for (auto* link : configurators) link->setStateMachine(machine);
    animator->setInteger("Mode", 0);
    step(2);
    EXPECT_EQ(machine->_rootPositionRefCount, 0);
    EXPECT_EQ(machine->_rootRotationRefCount, 0);
}

struct CinematicCase {
    const char* name;
    int scene;
    bool before;
    bool during;
    bool after;
};
void PrintTo(const CinematicCase& c, std::ostream* os) {
    *os << c.name;
}

class CinematicEnablerTest : public AnimatedEnemyRig, public ::testing::WithParamInterface<CinematicCase> {};

TEST_P(CinematicEnablerTest, TheFlagTakesTheStatesValuesOnEnteringAndLeaving) {
    const CinematicCase& c = GetParam();
    addAnimatedEnemy();
    machine->setCinematicEnabled(c.before);
    animator->setInteger("Scene", c.scene);
    step(3);
    EXPECT_EQ(machine->cinematicEnabled(), c.during);
    animator->setInteger("Scene", 0);
    step();
    EXPECT_EQ(machine->cinematicEnabled(), c.after);
}

// Each state sets the opposite of the starting value on entering and the opposite again on
// leaving, so a missed callback on either side fails. Eat goes false, true, false; Roar goes true,
// false, true.
INSTANTIATE_TEST_SUITE_P(Animation, CinematicEnablerTest,
                         ::testing::Values(CinematicCase{"Eat", 1, false, true, false},
                                           CinematicCase{"Roar", 2, true, false, true}),
                         [](const auto& each) { return std::string(each.param.name); });

// Each frame the current state runs, then hears the root motion and the inverse-kinematics pass.
TEST_F(AnimatedEnemyRig, TheCurrentStateHearsTheAnimatorsRootMotionAndIkPass) {
    addAnimatedEnemy();
    // Discards what was recorded during setup, so that the comparison covers just the two frames
    // stepped next.
    takeJournal();
    step(2);
    // The exact list also fails if a callback is missing, doubled or out of order in either frame.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"idle update", "idle move", "idle ik", "idle update",
                                                       "idle move", "idle ik"}));
}

}  // namespace
}  // namespace skraal::test
