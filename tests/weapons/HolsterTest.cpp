/*
 * Checks the holster's switching between firearm and melee weapon, when its buttons are ignored,
 * and how it reports hits and moves with the player. The tests press buttons through WeaponRig,
 * let time pass, and read the holster's flags together with the weapon objects and clips. Timing
 * matters throughout: an item's flag is set as soon as its draw starts but is cleared only when
 * its put-away ends, so many tests look both right after a press and again once the routines are
 * over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/weapons/WeaponRig.h"

namespace skraal::test {
namespace {

enum class Hand { Nothing, Gun, Melee };

// One row of the switching table. In GunThenMelee the gun is still in hand right after the press,
// and the melee weapon is there once both routines are done.
struct SwitchCase {
    const char* name;
    Hand before;
    const char* button;
    bool meleeEquipped;
    // Right after the press, and once every put-away and draw has ended.
    Hand during;
    Hand after;
    const char* message;
};
// GoogleTest calls this to print the parameter, so a failure shows the row's name.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchTest : public WeaponRig, public ::testing::WithParamInterface<SwitchCase> {
  protected:
    // Each reading also checks that the two flags are not set together. If they were, the check
    // fails and the gun is reported.
    Hand inHand() const {
        EXPECT_FALSE(holster->usingGun && holster->usingMelee) << "one hand item at a time";
        if (holster->usingGun) return Hand::Gun;
        if (holster->usingMelee) return Hand::Melee;
        return Hand::Nothing;
    }
};

// A put-away clears its item only when it ends, so while it plays the old item still counts as in hand.
TEST_P(SwitchTest, EachButtonPutsTheItemInHandAwayBeforeTheOtherIsDrawn) {
    const SwitchCase& c = GetParam();
    if (c.before == Hand::Gun) drawPistol();
    if (c.before == Hand::Melee) drawAxe();
    // The slot is emptied only after the starting item is drawn, and the step below lets the
    // holster run once with the change before the button is pressed.
    if (!c.meleeEquipped) holster->currentMelee = nullptr;
    step();
    press(c.button);
    EXPECT_EQ(inHand(), c.during);
    EXPECT_EQ(messageLine(), c.message);
    // Long enough for a put-away followed by the draw of the other item.
    seconds(3);
    EXPECT_EQ(inHand(), c.after);
    // The objects must agree with the flags: an item that is not in hand has to be hidden, not
    // merely unmarked.
    EXPECT_EQ(pistolObject->activeSelf(), c.after == Hand::Gun);
    EXPECT_EQ(axeObject->activeSelf(), c.after == Hand::Melee);
    EXPECT_EQ(pistol->selected, c.after == Hand::Gun) << "a firearm put away and drawn again is ready";
}

// The last row is the refusal: with no melee weapon to change to, the gun stays out and only the
// message appears.
INSTANTIATE_TEST_SUITE_P(
    Holster, SwitchTest,
    ::testing::Values(
        SwitchCase{"NothingThenGun", Hand::Nothing, "FiregunSwitch", true, Hand::Gun, Hand::Gun, ""},
        SwitchCase{"NothingThenMelee", Hand::Nothing, "MeleeSwitch", true, Hand::Melee, Hand::Melee, ""},
        SwitchCase{"GunThenGunPutsItAway", Hand::Gun, "FiregunSwitch", true, Hand::Gun, Hand::Nothing, ""},
        SwitchCase{"GunThenMelee", Hand::Gun, "MeleeSwitch", true, Hand::Gun, Hand::Melee, ""},
        SwitchCase{"MeleeThenGun", Hand::Melee, "FiregunSwitch", true, Hand::Melee, Hand::Gun, ""},
        SwitchCase{"MeleeThenMeleePutsItAway", Hand::Melee, "MeleeSwitch", true, Hand::Melee, Hand::Nothing,
                   ""},
        SwitchCase{"MeleeNotEquippedWhileTheGunIsOut", Hand::Gun, "MeleeSwitch", false, Hand::Gun, Hand::Gun,
                   "NO MELEE EQUIPPED"}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(WeaponRig, TheFirearmIsPutAwayForItsWholePutdownTimeBeforeTheMeleeWeaponIsDrawn) {
    drawPistol();
    press("MeleeSwitch");
    // The clock starts once the press has returned, which is why the duration is compared with a
    // tolerance. The loop gives up after five seconds, so a put-away that does not end fails the
    // test instead of hanging it.
    const float started = now();
    while (holster->usingGun && now() - started < 5) step();
    EXPECT_NEAR(now() - started, pistol->putdownTime, 0.03f);
    // No step runs between the end of the loop and this check, so the melee weapon must have been
    // drawn in the very step that cleared usingGun.
    EXPECT_TRUE(holster->usingMelee) << "drawn in the frame the firearm went away";
    EXPECT_FALSE(pistolObject->activeSelf());
    EXPECT_TRUE(axe->weaponAnim->isPlaying(axe->drawAnim));
}

// The first argument asks for the melee weapon to follow. With no firearm out there is nothing to
// hand over from, so nothing is drawn, and the equipped pistol is kept.
TEST_F(WeaponRig, PuttingAwayAFirearmThatIsNotOutDrawsNothing) {
    holster->gun_Putdown(true, false);
    seconds(2);
    EXPECT_FALSE(holster->usingMelee);
    EXPECT_FALSE(holster->usingGun);
    EXPECT_EQ(holster->currentGun.get(), pistolObject);
}

TEST_F(WeaponRig, TakingTheDrawnFirearmOutOfItsSlotPutsItAwayAndForgetsIt) {
    drawPistol();
    // The second argument makes the holster drop its reference when the put-away ends, so the
    // button afterwards finds an empty slot.
    holster->gun_Putdown(false, true);
    seconds(pistol->putdownTime + 0.1f);
    EXPECT_EQ(holster->currentGun.get(), nullptr);
    EXPECT_FALSE(pistolObject->activeSelf());
    press("FiregunSwitch");
    EXPECT_EQ(messageLine(), "NO FIREGUN EQUIPPED");
}

// The flag points at a static member of the game, so the test can set it without an instance of
// the owning class.
struct BusyCase {
    const char* name;
    bool* flag;
};
void PrintTo(const BusyCase& c, std::ostream* os) {
    *os << c.name;
}

class BusySwitchTest : public WeaponRig, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusySwitchTest, TheSwitchButtonsWaitWhileThePlayerIsBusy) {
    *GetParam().flag = true;
    press("FiregunSwitch");
    press("MeleeSwitch");
    // Waiting after both presses would reveal a press that had been stored and acted on late.
    seconds(2);
    EXPECT_FALSE(holster->usingGun);
    EXPECT_FALSE(holster->usingMelee);
    *GetParam().flag = false;
    // The same button works as soon as the flag is cleared, so it was the flag that held it back.
    // Clearing it also keeps the static from leaking into later tests.
    press("FiregunSwitch");
    EXPECT_TRUE(holster->usingGun);
}

INSTANTIATE_TEST_SUITE_P(Holster, BusySwitchTest,
                         ::testing::Values(BusyCase{"Examining", &Noct_RaycastManager::ExaminingObject},
                                           BusyCase{"Reading", &Noct_RaycastManager::ReadingPaper},
                                           BusyCase{"SecurityMonitor",
                                                    &Noct_RaycastManager::UsingSecurityCam},
                                           BusyCase{"Paused", &Noct_PauseManager::GamePaused},
                                           BusyCase{"InventoryOpen", &Noct_InventoryManager::inventoryOpen}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(WeaponRig, ASwitchPressDuringTheDrawIsIgnored) {
    press("FiregunSwitch");
    step(5);
    press("FiregunSwitch");
    // Had the second press been remembered, the gun would have been put away by now.
    seconds(2);
    EXPECT_TRUE(holster->usingGun) << "the second press came while the draw clip played";
}

// Each hit waits on its own. The first hit has one step behind it when the second arrives, so it
// shows after two more, and the second hit follows one step later.
TEST_F(WeaponRig, TwoHitsInQuickSuccessionEachShowTheMarkerAndPlayTheHitSound) {
    holster->HitMarker();
    step();
    holster->HitMarker();
    EXPECT_LT(holster->alphaHit, 0.5f) << "the marker waits a twentieth of a second";
    int frames = 0;
    // The limit of ten frames ends the loop if the marker does not appear, and the frame count
    // below then fails.
    while (holster->alphaHit <= 0.5f && frames < 10) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(holster->audioSource->oneShots().size(), 1u);
    // This is the third step since the second hit, so its own wait ends here and a second one-shot
    // joins the first.
    step();
    EXPECT_EQ(holster->audioSource->oneShots().size(), 2u) << "the second hit sounds again";
    EXPECT_FLOAT_EQ(holster->alphaHit, 1.0f);
}

// Walking is still detected without a firearm, but the holder must play its static clip and not
// Walk.
TEST_F(WeaponRig, WithNoFirearmEquippedTheHolderHoldsStill) {
    holster->currentGun = nullptr;
    input().setAxis("Vertical", 1);
    seconds(0.5f);
    input().setAxis("Vertical", 0);
    EXPECT_TRUE(holster->IsWalk);
    auto* clips = holder->getComponent<platform::ClipAnimation>();
    EXPECT_TRUE(clips->isPlaying("static"));
    EXPECT_FALSE(clips->isPlaying("Walk"));
}

TEST_F(WeaponRig, WithAFirearmEquippedTheHolderWalksAndIdles) {
    auto* clips = holder->getComponent<platform::ClipAnimation>();
    step();
    EXPECT_TRUE(holster->IsIdle);
    // The flag changes within a step, while the clip is given half a second to follow.
    seconds(0.5f);
    EXPECT_TRUE(clips->isPlaying("Idle"));
    input().setAxis("Vertical", 1);
    seconds(0.5f);
    EXPECT_TRUE(holster->IsWalk);
    EXPECT_TRUE(clips->isPlaying("Walk"));
    input().setAxis("Vertical", 0);
}

}  // namespace
}  // namespace skraal::test
