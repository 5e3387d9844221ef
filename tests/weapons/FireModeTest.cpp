/*
 * Works the trigger of a drawn gun and checks the ammunition used, the shots, the empty clicks and
 * the bullet holes. The pistol runs from a table: each row sets mode, rate and magazine, and a
 * loop sets the button, steps once and compares the weapon's state with that of the frame before.
 * The shotgun has its own fixture, which draws it first, and its test presses inside and outside
 * the cooldown.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/weapons/WeaponRig.h"

namespace skraal::test {
namespace {

// How the trigger is worked: pressed on these frames (counted from the first), or held for a while.
struct FireCase {
    const char* name;
    fireMode mode;
    // Seconds between shots. At 0.02 s a frame, 0.2 is 10 frames: a second semi press at frame 5
    // gives no shot, one at frame 15 does.
    float fireRate;
    int bulletsLeft;
    std::vector<int> pressFrames;
    int holdFrames;
    int frames;
    int shots;
    // Holding an empty automatic for 50 frames, one second, with a click each 0.2 s gives 5. With
    // 3 bullets the shots take frames 0, 5 and 10, and the rest of the second has room for 4
    // clicks.
    int clicks;
};
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

class FireModeTest : public WeaponRig, public ::testing::WithParamInterface<FireCase> {};

// The pistol fires at a wall 5 ahead; shots are the bullets used, clicks the empty sounds started, and
// the muzzle flash shows in exactly the frames of a shot.
TEST_P(FireModeTest, TheModeTheRateAndTheMagazineDecideTheShots) {
    const FireCase& c = GetParam();
    drawPistol();
    wall({0, 1, 5}, {10, 4, 0.2f}, "Concrete");
    face({0, 0, 1});
    pistol->currentMode = c.mode;
    pistol->fireRate = c.fireRate;
    pistol->bulletsLeft = c.bulletsLeft;
    int clicks = 0;
    int flashFrames = 0;
    int shotFrames = 0;
    bool wasPlaying = false;
    for (int f = 0; f < c.frames; ++f) {
        bool pressed = false;
        for (int p : c.pressFrames) pressed = pressed || p == f;
        // A listed frame holds the button for that frame alone; the next pass releases it, which
        // makes a later listed frame a new press.
        input().setButton("WeaponShoot", pressed || f < c.holdFrames);
        const int before = pistol->m_LastFrameShot;
        step();
        if (pistol->m_LastFrameShot != before) ++shotFrames;
        if (pistol->muzzleFlash->enabled()) ++flashFrames;
        // Counts the change from silent to playing, so a sound that lasts several frames is one
        // click.
        if (pistol->playing && !wasPlaying) ++clicks;
        wasPlaying = pistol->playing;
    }
    input().setButton("WeaponShoot", false);
    EXPECT_EQ(c.bulletsLeft - pistol->bulletsLeft, c.shots);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(flashFrames, shotFrames) << "the flash shows in the frames of a shot and no others";
    EXPECT_EQ(shotFrames, c.shots);
}

// At 50 frames a second: a rate of 0.09 s lets a shot through every 5th frame of a held trigger.
INSTANTIATE_TEST_SUITE_P(
    Firearm, FireModeTest,
    ::testing::Values(
        FireCase{"SemiOnePress", fireMode::semi, 0.2f, 12, {0}, 0, 20, 1, 0},
        FireCase{"SemiSecondPressWithinTheRate", fireMode::semi, 0.2f, 12, {0, 5}, 0, 20, 1, 0},
        FireCase{"SemiSecondPressAfterTheRate", fireMode::semi, 0.2f, 12, {0, 15}, 0, 30, 2, 0},
        FireCase{"SemiHeldFiresOnce", fireMode::semi, 0.09f, 12, {}, 50, 50, 1, 0},
        FireCase{"AutoHeldFiresAtItsRate", fireMode::auto_, 0.09f, 30, {}, 50, 50, 10, 0},
        FireCase{"AutoRunsDryThenClicks", fireMode::auto_, 0.09f, 3, {}, 50, 50, 3, 4},
        FireCase{"AutoEmptyClicksAtMostEveryFifthOfASecond", fireMode::auto_, 0.09f, 0, {}, 50, 50, 0, 5},
        FireCase{"BurstOfThree", fireMode::burst, 0.4f, 12, {0}, 0, 30, 3, 0},
        FireCase{"BurstWithTwoBulletsFiresTwoAndDoesNotClick", fireMode::burst, 0.4f, 2, {0}, 0, 30, 2, 0},
        FireCase{"BurstPressedEmptyClicks", fireMode::burst, 0.4f, 2, {0, 30}, 0, 40, 2, 1},
        FireCase{"NoneNeverFires", fireMode::none, 0.1f, 12, {0, 10}, 20, 30, 0, 0}),
    [](const auto& each) { return std::string(each.param.name); });

class ShotgunTest : public WeaponRig {
  protected:
    // The gun is chosen before the switch is pressed, and the wait of drawTime plus 0.1 s lets the
    // draw finish before a test fires.
    ShotgunTest() {
        holster->currentGun = &holder->transform().find("Shotgun")->gameObject();
        shotgun = holster->currentGun->getComponent<Noct_FireWeapon>();
        press("FiregunSwitch");
        seconds(shotgun->drawTime + 0.1f);
        target = &wall({0, 1, 4}, {10, 4, 0.2f}, "Untagged");
        face({0, 0, 1});
    }
    Noct_FireWeapon* shotgun = nullptr;
    platform::GameObject* target = nullptr;
};

// Its spare ammunition counts shells: the scene's two magazines of six.
TEST_F(ShotgunTest, OnePressFiresEveryPelletForOneShellAndAPressInTheCooldownOnlyLooksLikeAShot) {
    ASSERT_TRUE(shotgun->selected);
    EXPECT_EQ(shotgun->magazines, 12);
    press("WeaponShoot");
    EXPECT_EQ(shotgun->bulletsLeft, 5);
    // Each pellet leaves one hole as a child of the wall, which is 10 wide at a distance of 4 so
    // that the spread lands on it.
    EXPECT_EQ(childrenNamed(*target, "BulletHole"), shotgun->pelletsPerShot);
    const int flashFrame = shotgun->m_LastFrameShot;
    step(5);
    press("WeaponShoot");
    EXPECT_EQ(shotgun->bulletsLeft, 5) << "no shell within the rate";
    EXPECT_EQ(childrenNamed(*target, "BulletHole"), shotgun->pelletsPerShot);
    // A press in the cooldown moves this frame number as well, so here the shells and the holes
    // tell a real shot, not the number.
    EXPECT_GT(shotgun->m_LastFrameShot, flashFrame) << "the shot's flash and sound play again";
    // A full rate counted from the second press is more than the first shot's cooldown needs, so
    // the third press fires and takes the shells from 5 to 4.
    seconds(shotgun->fireRate);
    press("WeaponShoot");
    EXPECT_EQ(shotgun->bulletsLeft, 4);
    EXPECT_EQ(childrenNamed(*target, "BulletHole"), 2 * shotgun->pelletsPerShot);
}

}  // namespace
}  // namespace skraal::test
