/*
 * Checks what the zombie's animator does with the values it is fed: the speed picks the gait,
 * whose root motion then carries the zombie, and an attack that is cut off lets the blow parameter
 * fall back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Navigation.h"
#include "tests/ai/ZombieArenaRig.h"

namespace skraal::test {
namespace {

struct GaitCase {
    const char* name;
    float speed;
    std::string state;
    // Metres a second the animation carries the zombie.
    float pace;
};
void PrintTo(const GaitCase& c, std::ostream* os) {
    *os << c.name;
}

class GaitTest : public ZombieArenaRig, public ::testing::WithParamInterface<GaitCase> {};

// The patrolling zombie walks straight at its first waypoint, 10 ahead; the test asks for the speed.
TEST_P(GaitTest, TheSpeedAskedForPicksTheGaitAndItsRootMotionMovesTheZombie) {
    const GaitCase& c = GetParam();
    seconds(0.5f);
    auto* patrol = zombie->getComponent<Noct_AIZombieState_Patrol>();
    patrol->_speed = c.speed;
    // Leaves time for the change of gait, so that the second measured below runs at an even pace.
    seconds(0.5f);
    EXPECT_EQ(playing("Base Layer"), c.state);
    EXPECT_TRUE(zombie->useRootPosition());
    const float z = zombie->transform().position().z;
    seconds(1);
    // Running is asked for with 2 yet covers 3 metres: the animation sets the pace, not the speed
    // asked for.
    EXPECT_NEAR(zombie->transform().position().z - z, c.pace, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, GaitTest,
                         ::testing::Values(GaitCase{"Walk", 1, "Walk", 1}, GaitCase{"Run", 2, "Run", 3}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ZombieArenaRig, ABlowCutShortDoesNotStayRaised) {
    seconds(0.5f);
    zombie->setAttackType(30);
    float t = 0;
    for (; t < 2 && zombie->animator()->getFloat("Blow") <= 0.9f; t += platform::Time::kFixedStep) step();
    ASSERT_GT(zombie->animator()->getFloat("Blow"), 0.9f);
    EXPECT_EQ(playing("Base Layer"), "Attack Swipe");
    // Ends the attack while the blow is up; a parameter that stayed above 0.9 would let the claw
    // go on hurting.
    zombie->setAttackType(0);
    seconds(0.3f);
    EXPECT_LT(zombie->animator()->getFloat("Blow"), 0.01f);
}

}  // namespace
}  // namespace skraal::test
