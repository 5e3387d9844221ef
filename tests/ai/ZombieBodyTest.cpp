/*
 * Checks what a hit does to the zombie's body, from a flinch to a fall, and how it gets back on
 * its feet. TakeDamage decides by the body part, the damage and what the zombie has suffered
 * before. A fall switches animation, navigation and the main collider off and leaves the machine
 * without a state; time then takes the zombie through lying, being placed and blending, after
 * which it is animated again. Leg damage outlasts the fall and weighs on later hits.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Navigation.h"
#include "platform/physics/Collider.h"
#include "tests/ai/ZombieArenaRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;
using B = AIBoneControlType;
using S = AIStateType;

// Seconds a fallen zombie lies, is put back on its feet and blends into animation, 4.6 together.
// The tests stop just short of these times and just past them, so the values have to match the
// zombie in the arena.
constexpr float kWait = 3.0f;
constexpr float kPlacing = 0.1f;
constexpr float kBlend = 1.5f;

struct HitCase {
    const char* name;
    const char* bone;
    int damage;
    // 0 works the side out from where the blow lands; 1 plays the right flinch and -1 the left,
    // whatever the position.
    int hitDirection;
    // Where the blow lands, seen from the zombie: x to its right, z ahead (used when hitDirection is 0).
    Vector3 from;
    B control;
    S state;
    // The flinch played on the hit layer; empty when the zombie falls.
    std::string flinch;
    int health;
    // Sums kept apart from health: a chest hit of 30 gives 30 here and leaves health at 100.
    int upper;
    int lower;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTest : public ZombieArenaRig, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, WhereAndHowHardTheZombieIsHitDecidesBetweenAFlinchAndAFall) {
    const HitCase& c = GetParam();
    step(10);
    const S before = zombie->_currentStateType;
    ASSERT_EQ(before, S::Patrol);
    const platform::Transform& t = zombie->transform();
    // Built from the zombie's own axes, so right and left hold whichever way it faces.
    const Vector3 at = t.position() + t.right() * c.from.x + t.forward() * c.from.z + Vector3{0, 1.5f, 0};
    zombie->TakeDamage(at, t.forward() * -5.0f, c.damage, &part(c.bone), c.hitDirection);
    step(2);
    EXPECT_EQ(zombie->_boneControlType, c.control);
    EXPECT_EQ(zombie->_currentStateType, c.state);
    // A ragdoll has no current state, so no state steers it while it lies.
    EXPECT_EQ(zombie->_currentState.get() != nullptr, c.control == B::Animated);
    if (!c.flinch.empty()) {
        EXPECT_EQ(playing("Hit Reactions"), c.flinch);
    }
    EXPECT_EQ(zombie->health(), c.health);
    EXPECT_EQ(zombie->_upperBodyDamage, c.upper);
    EXPECT_EQ(zombie->_lowerBodyDamage, c.lower);
    EXPECT_EQ(zombie->animator()->getInteger("Upper Body Damage"), c.upper);
    EXPECT_EQ(zombie->animator()->getInteger("Lower Body Damage"), c.lower);
}

const Vector3 kRight{1, 0, 0.2f};
const Vector3 kLeft{-1, 0, 0.2f};
const Vector3 kFront{0, 0, 1};

// A blow from the right plays the left flinch and the other way round. Head hits come off health:
// 100 - 20 = 80. Upper body hits don't, so even 500 leaves 100. A single point on a leg is enough
// for a fall, and the hips count with the legs. A killed zombie ends in Dead, one knocked down in
// None.
INSTANTIATE_TEST_SUITE_P(
    Zombie, HitTest,
    ::testing::Values(
        HitCase{"HeadShotOfItsWholeHealthKills", "Head", 100, 0, kFront, B::Ragdoll, S::Dead, "", 0, 0, 0},
        HitCase{"HeadFromTheFront", "Head", 20, 0, kFront, B::Animated, S::Patrol, "Hit Head Front", 80, 0,
                0},
        HitCase{"HeadFromTheRight", "Head", 20, 0, kRight, B::Animated, S::Patrol, "Hit Head Left", 80, 0, 0},
        HitCase{"HeadFromTheLeft", "Head", 20, 0, kLeft, B::Animated, S::Patrol, "Hit Head Right", 80, 0, 0},
        HitCase{"HeadSideChosenByTheWeapon", "Head", 20, 1, kRight, B::Animated, S::Patrol, "Hit Head Right",
                80, 0, 0},
        HitCase{"UpperBodyFromTheFront", "Chest", 30, 0, kFront, B::Animated, S::Patrol, "Hit Body Front",
                100, 30, 0},
        HitCase{"UpperBodyFromTheRight", "RightUpperArm", 30, 0, kRight, B::Animated, S::Patrol,
                "Hit Body Left", 100, 30, 0},
        HitCase{"UpperBodyFromTheLeft", "LeftLowerArm", 30, 0, kLeft, B::Animated, S::Patrol,
                "Hit Body Right", 100, 30, 0},
        HitCase{"UpperBodySideChosenByTheWeapon", "Chest", 30, -1, kLeft, B::Animated, S::Patrol,
                "Hit Body Left", 100, 30, 0},
        HitCase{"UpperBodyNeverKills", "Chest", 500, 0, kFront, B::Animated, S::Patrol, "Hit Body Front", 100,
                500, 0},
        HitCase{"AnyBlowToTheLegsKnocksItDown", "LeftLowerLeg", 1, 0, kFront, B::Ragdoll, S::None, "", 100, 0,
                1},
        HitCase{"TheHipsAreLowerBody", "Hips", 10, 0, kFront, B::Ragdoll, S::None, "", 100, 0, 10}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ZombieArenaRig, AKnockedDownZombieLiesThreeSecondsGetsUpAndBlendsBackIntoAnimation) {
    step(10);
    platform::Rigidbody& hips = part("Hips");
    const float standingHips = hips.transform().position().y;
    zombie->TakeDamage(hips.transform().position(), {0, 0, -20}, 5, &part("RightUpperLeg"), 0);
    const float downAt = now();
    // Checked without a step in between: the call itself hands the body over to physics.
    EXPECT_FALSE(zombie->navAgent()->enabled());
    EXPECT_FALSE(zombie->animator()->enabled());
    EXPECT_FALSE(zombie->getComponent<platform::Collider>()->enabled());
    EXPECT_FALSE(hips.isKinematic());
    EXPECT_FALSE(zombie->inMeleeRange());

    // At 2.9 seconds after the hit it still lies; at 3.1 it has begun to get up.
    seconds(kWait - 0.1f);
    EXPECT_EQ(zombie->_boneControlType, B::Ragdoll);
    // The body has fallen.
    EXPECT_LT(hips.transform().position().y, standingHips - 0.5f);
    seconds(0.2f);
    ASSERT_EQ(zombie->_boneControlType, B::RagdollToAnim);
    EXPECT_NEAR(zombie->_ragdollEndTime - downAt, kWait, 0.05f);
    EXPECT_TRUE(hips.isKinematic());
    EXPECT_TRUE(zombie->animator()->enabled());
    const std::string gettingUp = playing("Base Layer");
    EXPECT_TRUE(gettingUp == "Get Up From Back" || gettingUp == "Get Up From Front") << gettingUp;
    // Put back on its feet, on the ground, under where its hips lay.
    seconds(kPlacing + 0.05f);
    const Vector3 stands = zombie->transform().position();
    EXPECT_NEAR(stands.y, 0.1f, 0.15f);
    const Vector3 fromHips{stands.x - zombie->_ragdollHipPosition.x, 0,
                           stands.z - zombie->_ragdollHipPosition.z};
    EXPECT_LT(fromHips.magnitude(), 1.0f);

    // This ends about 4.55 seconds after the hit, just before the blend is over at 4.6; the next
    // 0.2 seconds go past it.
    seconds(kBlend - 0.2f);
    EXPECT_EQ(zombie->_boneControlType, B::RagdollToAnim);
    EXPECT_EQ(zombie->_currentState.get(), nullptr);
    seconds(0.2f);
    EXPECT_EQ(zombie->_boneControlType, B::Animated);
    // Up again, it searches; its waypoint lies ahead, so it walks on at once.
    EXPECT_EQ(game.log().count("Entering Alerted State"), 1u);
    EXPECT_EQ(zombie->_currentStateType, S::Patrol);
    EXPECT_NE(zombie->_currentState.get(), nullptr);
    EXPECT_TRUE(zombie->navAgent()->enabled());
    EXPECT_TRUE(zombie->getComponent<platform::Collider>()->enabled());
}

TEST_F(ZombieArenaRig, EveryHitOnALyingZombieRestartsItsWait) {
    step(10);
    zombie->TakeDamage({}, {}, 5, &part("LeftUpperLeg"), 0);
    seconds(2);
    zombie->TakeDamage({}, {}, 5, &part("Chest"), 0);
    // The second hit came at 2 seconds, so at 4.9 the zombie still lies; counted from the first
    // hit, the wait would have ended at 3.
    seconds(kWait - 0.1f);
    EXPECT_EQ(zombie->_boneControlType, B::Ragdoll);
    EXPECT_EQ(zombie->_upperBodyDamage, 5);
    seconds(0.2f);
    EXPECT_EQ(zombie->_boneControlType, B::RagdollToAnim);
}

TEST_F(ZombieArenaRig, AHeadShotThatEmptiesHealthWhileLyingKeepsItDownForGood) {
    step(10);
    zombie->TakeDamage({}, {}, 5, &part("LeftUpperLeg"), 0);
    seconds(1);
    zombie->TakeDamage({}, {0, 0, 30}, 100, &part("Head"), 0);
    EXPECT_EQ(zombie->health(), 0);
    // Well past the 4.6 seconds a living zombie needs to be up again.
    seconds(8);
    EXPECT_EQ(zombie->_boneControlType, B::Ragdoll);
    EXPECT_EQ(zombie->_currentState.get(), nullptr);
    EXPECT_FALSE(game.log().contains("Entering Alerted State"));
}

TEST_F(ZombieArenaRig, BrokenLegsMakeItCrawlAndEveryLaterHitKnocksItDown) {
    step(10);
    zombie->TakeDamage({}, {}, 90, &part("LeftLowerLeg"), 0);
    EXPECT_TRUE(zombie->isCrawling());
    EXPECT_TRUE(zombie->animator()->getBool("Crawling"));
    seconds(kWait + kPlacing + kBlend + 0.1f);
    ASSERT_EQ(zombie->_boneControlType, B::Animated);
    // Time for the base layer to reach the crawl once the blend is over.
    seconds(2.5f);
    EXPECT_EQ(playing("Base Layer"), "Crawl");

    zombie->TakeDamage({}, {}, 1, &part("Chest"), 0);
    EXPECT_EQ(zombie->_boneControlType, B::Ragdoll);
}

TEST_F(ZombieArenaRig, OnceKnockedDownEvenAnUpperBodyHitFellsIt) {
    step(10);
    zombie->TakeDamage({}, {}, 1, &part("LeftUpperLeg"), 0);
    seconds(kWait + kPlacing + kBlend + 0.1f);
    ASSERT_EQ(zombie->_boneControlType, B::Animated);
    ASSERT_NE(zombie->_currentState.get(), nullptr);
    // In the table a chest hit of 30 is just a flinch. Here the one point of leg damage still
    // counts after getting up, so a chest hit of 1 is enough for a fall.
    zombie->TakeDamage({}, {}, 1, &part("Chest"), 0);
    EXPECT_EQ(zombie->_boneControlType, B::Ragdoll);
    EXPECT_EQ(zombie->_currentStateType, S::None);
}

TEST_F(ZombieArenaRig, AHitWithoutABodyPartDoesNothing) {
    step(10);
    // Without a body part even 100 damage leaves health, control and the hit layer as they were.
    zombie->TakeDamage({}, {0, 0, 50}, 100, nullptr, 0);
    step();
    EXPECT_EQ(zombie->_boneControlType, B::Animated);
    EXPECT_EQ(zombie->health(), 100);
    EXPECT_EQ(playing("Hit Reactions"), "Steady");
}

}  // namespace
}  // namespace skraal::test
