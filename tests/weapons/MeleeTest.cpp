/*
 * Swings the axe at planks and crates built in a test world and checks when the blow lands, how
 * far it reaches and what it does. The rig stands with the axe already drawn; each test places a
 * target along the forward axis, presses the attack button, lets game time run and reads the
 * target's health or speed. Since the blow lands some frames after the press, a check has to wait
 * for it, and a further swing has to wait until the cooldown is over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "inventory/Noct_DoorBarricade.h"
#include "platform/physics/Rigidbody.h"
#include "tests/weapons/WeaponRig.h"

namespace skraal::test {
namespace {

class MeleeRig : public WeaponRig {
  protected:
    // Facing straight along z lets the tests place targets by adding to z alone. The half second
    // after drawing takes the rig past the draw clip, during which an attack press would be
    // ignored.
    MeleeRig() {
        face({0, 0, 1});
        drawAxe();
        seconds(0.5f);
    }
    // A plank 1 ahead of the eye, across the blow's path.
    Noct_DoorBarricade& plank(int health, const std::string& tag = "Wood") {
        platform::GameObject& o = wall(eye() + platform::Vector3{0, 0, 1}, {2, 2, 0.1f}, tag);
        o.setName("Plank");
        auto& barricade = o.addComponent<Noct_DoorBarricade>();
        barricade.health = health;
        return barricade;
    }
    platform::Vector3 eye() { return world().find("WeaponsCamera")->transform().position(); }
};

// When the blow lands after the press: the first attack clip strikes after 0.05 s, the second after 0.1 s.
struct TimingCase {
    const char* name;
    // The draw from {0, 1}: which attack the swing plays.
    int attack;
    // Seconds from the press to the loss of health, compared with a small tolerance because the
    // blow can land only on a frame.
    float strikesAfter;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class MeleeTimingTest : public MeleeRig, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(MeleeTimingTest, TheBlowLandsShortlyAfterTheSwingStarts) {
    const TimingCase& c = GetParam();
    Noct_DoorBarricade& target = plank(500);
    // Swing until the random draw gives the attack of this case.
    for (int tries = 0; tries < 20; ++tries) {
        // Health carries over from one try to the next, so each try measures its damage from the
        // value just before its own press.
        const int before = target.health;
        press("WeaponShoot");
        ASSERT_TRUE(axe->attacking);
        const float pressed = now();
        // Read before the waiting loop, while the chosen clip is still the one playing. The loop
        // after it gives up after one second, so a blow that misses fails the assertion below
        // instead of hanging the test.
        const bool first = axe->weaponAnim->isPlaying(axe->attackAnim);
        while (target.health == before && now() - pressed < 1) step();
        ASSERT_LT(target.health, before) << "the blow reaches the plank";
        // The wrong attack came up: wait out its cooldown and draw again. If both attacks are
        // equally likely, twenty wrong draws in a row happen about once in a million runs.
        if (first != (c.attack == 0)) {
            seconds(1);
            continue;
        }
        EXPECT_NEAR(now() - pressed, c.strikesAfter, 0.021f);
        EXPECT_EQ(before - target.health, axe->damage);
        EXPECT_TRUE(axe->attacking) << "the cooldown runs after the blow";
        seconds(axe->cooldown + 0.05f);
        EXPECT_FALSE(axe->attacking);
        return;
    }
    FAIL() << "the attack never came up";
}

INSTANTIATE_TEST_SUITE_P(Melee, MeleeTimingTest,
                         ::testing::Values(TimingCase{"FirstAttack", 0, 0.05f},
                                           TimingCase{"SecondAttack", 1, 0.1f}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(MeleeRig, ASecondPressDuringTheSwingDoesNotSwingAgain) {
    Noct_DoorBarricade& target = plank(500);
    press("WeaponShoot");
    step(2);
    press("WeaponShoot");
    // Long enough for a second blow to land if the second press had been taken, so a loss of
    // exactly one blow's damage shows that it was dropped.
    seconds(1);
    EXPECT_EQ(target.health, 500 - axe->damage);
}

TEST_F(MeleeRig, APressWhileTheDrawClipPlaysDoesNothing) {
    Noct_DoorBarricade& target = plank(500);
    press("MeleeSwitch");
    // The first press puts the axe away; the wait outlasts that clip, so the next press draws it
    // again and the draw clip is playing when the attack is pressed.
    seconds(axe->putDownLenght + 0.1f);
    press("MeleeSwitch");
    step(2);
    ASSERT_TRUE(axe->weaponAnim->isPlaying(axe->drawAnim));
    press("WeaponShoot");
    EXPECT_FALSE(axe->attacking);
    seconds(1);
    EXPECT_EQ(target.health, 500);
}

TEST_F(MeleeRig, TheBlowReachesItsRangeFromTheHitPointNotFromTheCamera) {
    platform::GameObject& near =
        wall(axe->hitPosition->position() + platform::Vector3{0, 0, axe->meleeRange - 0.1f}, {2, 2, 0.1f},
             "Untagged");
    auto& barricade = near.addComponent<Noct_DoorBarricade>();
    barricade.health = 500;
    press("WeaponShoot");
    seconds(0.5f);
    EXPECT_EQ(barricade.health, 500 - axe->damage);
    // The wall's centre goes from 0.1 inside the range to 0.2 beyond it, which is more than the
    // wall's depth of 0.1, so no part of it stays within reach.
    near.transform().setPosition(near.transform().position() + platform::Vector3{0, 0, 0.3f});
    seconds(1);
    press("WeaponShoot");
    seconds(0.5f);
    EXPECT_EQ(barricade.health, 500 - axe->damage) << "out of reach";
}

TEST_F(MeleeRig, ABlowPushesAPhysicsBody) {
    platform::GameObject& crate = world().createObject("Crate");
    crate.transform().setPosition(axe->hitPosition->position() + platform::Vector3{0, 0, 1});
    crate.addComponent<platform::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
    auto& body = crate.addComponent<platform::Rigidbody>();
    // Without gravity the crate stays where it was put, and its speed can be put down to the blow.
    // Positive z is the direction the rig faces.
    body.setUseGravity(false);
    press("WeaponShoot");
    seconds(0.2f);
    EXPECT_GT(body.velocity().z, 0.0f);
}

// A broken plank counts once: later blows neither damage it nor show the hit marker.
TEST_F(MeleeRig, ABrokenPlankTakesNoMoreDamageAndGivesNoHitMarker) {
    Noct_DoorBarricade& target = plank(50, "Untagged");
    press("WeaponShoot");
    seconds(0.3f);
    EXPECT_EQ(target.health, 0);
    EXPECT_TRUE(game.log().contains("Plank broken"));
    EXPECT_GT(holster->alphaHit, 0);
    // Lets the marker of the first blow fade out. Without this wait a leftover marker could not be
    // told from a new one.
    seconds(1.5f);
    ASSERT_LE(holster->alphaHit, 0);
    press("WeaponShoot");
    seconds(0.3f);
    EXPECT_LE(holster->alphaHit, 0) << "no hit marker on a broken plank";
    EXPECT_EQ(game.log().count("Plank broken"), 1u);
}

}  // namespace
}  // namespace skraal::test
