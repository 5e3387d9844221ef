/*
 * Checks how a firearm moves ammunition from its spare into the gun, when it refuses to, and how
 * it changes its fire mode. The tests draw the pistol, set its fields directly and press a button
 * or key. Reloading and mode switching take time, so the tables are checked twice: just after the
 * press, while the action runs, and again once it must be over. The remaining tests cover an empty
 * gun, spare ammunition kept through a put-away, and a reload cut off halfway.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/weapons/WeaponRig.h"

namespace skraal::test {
namespace {

// The starting ammunition, and what must be in the gun and in the spare afterwards. The spare
// counts whole magazines in one mode and single bullets in the other; plays tells whether a reload
// starts at all.
struct ReloadCase {
    const char* name;
    Ammo ammoMode;
    int bulletsLeft;
    int magazines;
    int loaded;
    int spare;
    bool plays;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then show the name of the case instead of its raw bytes.
void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReloadTest : public WeaponRig, public ::testing::WithParamInterface<ReloadCase> {};

// A magazine of 50. Full magazines replace the one in the gun (what was left in it is lost); loose
// bullets top it up.
TEST_P(ReloadTest, AReloadTakesFromTheSpareAmmunition) {
    const ReloadCase& c = GetParam();
    drawPistol();
    pistol->ammoMode = c.ammoMode;
    pistol->bulletsPerMag = 50;
    pistol->bulletsLeft = c.bulletsLeft;
    pistol->magazines = c.magazines;
    press("WeaponReload");
    // Checked while a started reload is still running; the ammunition itself is compared only
    // after the wait below.
    EXPECT_EQ(pistol->reloading, c.plays);
    EXPECT_EQ(pistol->weaponAnim->isPlaying(pistol->reloadAnim), c.plays);
    EXPECT_EQ(pistol->aSource->oneShots().empty(), !c.plays) << "the reload sound";
    seconds(pistol->reloadTime + 0.1f);
    EXPECT_FALSE(pistol->reloading);
    EXPECT_TRUE(pistol->canSwicthMode);
    EXPECT_EQ(pistol->bulletsLeft, c.loaded);
    EXPECT_EQ(pistol->magazines, c.spare);
    EXPECT_EQ(game.log().contains("PISTOL reloaded"), c.plays);
}

// With loose bullets, 10 in the gun leave room for 40, so 250 spare become 210. With only 25
// spare, all go in: 10 + 25 = 35 and none remain. From 45, five are enough and five of the ten
// stay. With magazines, 3 left and 2 spare become 50 and 1. A full gun or an empty spare changes
// nothing and plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Firearm, ReloadTest,
    ::testing::Values(ReloadCase{"MagazinesThreeLeftTwoSpare", Ammo::Magazines, 3, 2, 50, 1, true},
                      ReloadCase{"MagazinesFull", Ammo::Magazines, 50, 2, 50, 2, false},
                      ReloadCase{"MagazinesNoneSpare", Ammo::Magazines, 3, 0, 3, 0, false},
                      ReloadCase{"BulletsPlenty", Ammo::Bullets, 10, 250, 50, 210, true},
                      ReloadCase{"BulletsFewerThanAMagazine", Ammo::Bullets, 10, 25, 35, 0, true},
                      ReloadCase{"BulletsJustEnough", Ammo::Bullets, 45, 10, 50, 5, true},
                      ReloadCase{"BulletsFull", Ammo::Bullets, 50, 30, 50, 30, false},
                      ReloadCase{"BulletsNoneSpare", Ammo::Bullets, 0, 0, 0, 0, false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(WeaponRig, AnEmptyGunWithNoMagazinesClicksAndDoesNotReload) {
    drawPistol();
    pistol->bulletsLeft = 0;
    pistol->magazines = 0;
    press("WeaponShoot");
    EXPECT_TRUE(pistol->playing) << "the empty click";
    // With no bullet in the gun, the one sound played is the click.
    EXPECT_EQ(pistol->aSource->oneShots().size(), 1u);
    EXPECT_FALSE(pistol->reloading) << "no reload of its own";
    seconds(0.5f);
    press("WeaponReload");
    EXPECT_FALSE(pistol->reloading);
    EXPECT_FALSE(pistol->weaponAnim->isPlaying(pistol->reloadAnim));
    EXPECT_EQ(pistol->bulletsLeft, 0);
}

TEST_F(WeaponRig, AmmunitionItemsAddToTheSpareAndSurviveAPutAway) {
    const int spare = pistol->magazines;
    // Added before the pistol is drawn, so the count must reach a holstered weapon and then
    // outlast a draw, a put-away and another draw.
    holster->AddAmmos(3);
    EXPECT_EQ(pistol->magazines, spare + 3);
    drawPistol();
    press("WeaponShoot");
    // Read after a shot, so a gun that came back refilled would be noticed.
    const int left = pistol->bulletsLeft;
    press("FiregunSwitch");
    seconds(pistol->putdownTime + 0.1f);
    drawPistol();
    EXPECT_EQ(pistol->bulletsLeft, left);
    EXPECT_EQ(pistol->magazines, spare + 3);
}

TEST_F(WeaponRig, AReloadCutShortByThePutAwayDoesNotJamTheGun) {
    drawPistol();
    pistol->bulletsLeft = 1;
    press("WeaponReload");
    ASSERT_TRUE(pistol->reloading);
    // Switching the object off and on at once cuts the reload before its time is up. The reloading
    // flag must still be cleared, or the gun would refuse the next shot.
    pistolObject->setActive(false);
    pistolObject->setActive(true);
    EXPECT_FALSE(pistol->reloading);
    press("WeaponShoot");
    // The one bullet from before the reload is still there and is the one fired; the broken-off
    // reload added none.
    EXPECT_EQ(pistol->bulletsLeft, 0);
}

// The second mode given to the pistol and the mode it must be in after the key press; a second
// mode of none means there is nothing to switch to.
struct ModeCase {
    const char* name;
    fireMode second;
    fireMode after;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeSwitchTest : public WeaponRig, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSwitchTest, KeyPSwitchesToTheOtherModeAndItsRate) {
    const ModeCase& c = GetParam();
    drawPistol();
    pistol->secondMode = c.second;
    input().setKey("P", true);
    step();
    // Released after one step, so the key counts once and does not switch the mode back.
    input().setKey("P", false);
    const bool switching = c.second != fireMode::none;
    // During the switch the weapon is not selected. Without a second mode it stays selected
    // throughout, which shows that no switch was begun.
    EXPECT_EQ(pistol->selected, !switching) << "not ready while the switch runs";
    seconds(0.7f);
    EXPECT_TRUE(pistol->selected);
    EXPECT_EQ(pistol->currentMode, c.after);
    EXPECT_FLOAT_EQ(pistol->fireRate, switching ? pistol->fireRateSecondMode : pistol->fireRateFirstMode);
}

INSTANTIATE_TEST_SUITE_P(Firearm, ModeSwitchTest,
                         ::testing::Values(ModeCase{"ToBurst", fireMode::burst, fireMode::burst},
                                           ModeCase{"ToAuto", fireMode::auto_, fireMode::auto_},
                                           ModeCase{"NoSecondModeIgnoresP", fireMode::none, fireMode::semi}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace skraal::test
