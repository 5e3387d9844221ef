// Getting into the vehicle hides the player, which stops every timed sequence of its hand items where
// it is. Whatever was under way, the item ends put away, drawn, raised or lowered, never half-way, and
// its buttons work once the player is back on foot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "inventory/Noct_VehicleManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/Light.h"
#include "tests/weapons/WeaponRig.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_Flashlight.h"

namespace skraal::test {
namespace {

// The fixture parks a vehicle door around the player that WeaponRig provides, so one press of E
// gets in or out. Each test starts an action, lets it run part of the way, calls getIn to cut it
// off, and then checks the state while the player is hidden, after getOut, or both.
class HandItemsInVehicleTest : public WeaponRig {
  protected:
    HandItemsInVehicleTest() {
        platform::GameObject& door = world().createObject("DriverDoor");
        door.transform().setPosition({0, 1, 0});
        auto& volume = door.addComponent<platform::BoxCollider>();
        volume.setSize({4, 3, 4});
        volume.setIsTrigger(true);
        vehicle = &door.addComponent<Noct_VehicleManager>();
        // The spawn point copies the position the player has now, inside the door's volume.
        platform::GameObject& spawn = world().createObject("Spawn");
        spawn.transform().setPosition(player->transform().position());
        vehicle->spawnPlayer = &spawn.transform();

        flashlight = player->getComponent<Noct_Flashlight>();
        flashlight->hasFlashlight = true;
        camera = player->getComponent<Noct_DigitalCamera>();
        camera->HasCamera = true;
        // These steps give the trigger time to notice the player before a test body runs, because
        // getIn asserts OnTrigger before it touches the key.
        step(5);
    }

    // The key is down for one step and up for another, so both edges have been handled when this
    // returns.
    void releaseE() {
        input().setKey("E", true);
        step();
        input().setKey("E", false);
        step();
    }
    // A failed ASSERT here returns from this helper only; the test body goes on with the failure
    // recorded.
    void getIn() {
        ASSERT_TRUE(vehicle->OnTrigger);
        releaseE();
        ASSERT_TRUE(vehicle->onCar);
        ASSERT_FALSE(player->activeSelf());
    }
    // The extra step gives the player's components a frame on foot before the test presses the
    // next button.
    void getOut() {
        releaseE();
        ASSERT_FALSE(vehicle->onCar);
        ASSERT_TRUE(player->activeSelf());
        step();
    }
    // Unlike releaseE, this does not step after letting go, so the release is first seen in the
    // caller's next step.
    void pressKey(const std::string& key) {
        input().setKey(key, true);
        step();
        input().setKey(key, false);
    }
    // The camera's button is acted on at its release, and the raise or lower starts a frame later.
    void pressCameraButton() {
        press("DigitalCamera");
        step(2);
    }
    void raiseCamera() {
        pressCameraButton();
        // Three seconds outlast the raise, which the cut-short test still finds under way after
        // about one.
        seconds(3);
        ASSERT_TRUE(camera->UsingCamera);
    }
    // The search has to reach inactive objects too, since the tests call this after getIn, when
    // the player is hidden. A missing effect counts as off.
    bool fishEyeOn() {
        auto* effect = player->getComponentInChildren<platform::FishEyeEffect>(true);
        return effect && effect->enabled();
    }

    Noct_VehicleManager* vehicle = nullptr;
    Noct_Flashlight* flashlight = nullptr;
    Noct_DigitalCamera* camera = nullptr;
};

// A put-away that is cut short finishes forwards: the arms are hidden and the light goes out while
// the player is still inside. Back on foot, the holster is tried before the flashlight, as a
// put-away still marked as running would block it.
TEST_F(HandItemsInVehicleTest, AFlashlightPutAwayCutShortEndsStowedAndItsButtonDrawsItAgain) {
    press("Flashlight");
    seconds(1);
    ASSERT_TRUE(flashlight->usingFlashlight);
    press("Flashlight");
    seconds(0.3f);
    ASSERT_TRUE(flashlight->IsPutDown);
    getIn();
    EXPECT_FALSE(flashlight->IsPutDown);
    EXPECT_FALSE(flashlight->ArmsAnims->activeSelf()) << "stowed";
    EXPECT_FALSE(flashlight->lightSource->enabled()) << "and its light off";
    getOut();
    EXPECT_FALSE(flashlight->usingFlashlight);
    press("FiregunSwitch");
    EXPECT_TRUE(holster->usingGun) << "no put-away of the flashlight holds the holster's buttons back";
    // The firearm's draw must be over before the next press, because the holster still has to put
    // the firearm away before the flashlight can come out. The two seconds below cover both moves.
    seconds(1);
    press("Flashlight");
    seconds(2);
    EXPECT_TRUE(flashlight->usingFlashlight) << "the button draws it again, once the firearm is away";
    EXPECT_FALSE(holster->usingGun);
}

// A draw also finishes forwards, so the flashlight ends up out and lit, and the next press has to
// start a put-away, not a second draw.
TEST_F(HandItemsInVehicleTest, AFlashlightDrawCutShortEndsOutAndItsButtonPutsItAway) {
    press("Flashlight");
    seconds(0.2f);
    ASSERT_TRUE(flashlight->IsDraw);
    getIn();
    EXPECT_FALSE(flashlight->IsDraw);
    EXPECT_TRUE(flashlight->lightSource->enabled()) << "out, with its light on";
    getOut();
    EXPECT_TRUE(flashlight->usingFlashlight);
    press("Flashlight");
    EXPECT_TRUE(flashlight->IsPutDown) << "the button puts it away";
}

enum class Weapon { Gun, Melee };

// The weapon is in hand at the start, and the button begins its put-away. The weapon's own button
// only stows it, while the other weapon's button stows it to make room for that other weapon.
struct PutAwayCase {
    const char* name;
    Weapon drawn;
    const char* button;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages where it would otherwise dump raw bytes.
void PrintTo(const PutAwayCase& c, std::ostream* os) {
    *os << c.name;
}

class CutShortPutAwayTest : public HandItemsInVehicleTest,
                            public ::testing::WithParamInterface<PutAwayCase> {};

// The put-away ends and the hand stays empty: a weapon it was to hand over to is not drawn in the vehicle.
TEST_P(CutShortPutAwayTest, TheWeaponEndsPutAwayAndItsButtonDrawsItAgain) {
    const PutAwayCase& c = GetParam();
    if (c.drawn == Weapon::Gun) drawPistol();
    if (c.drawn == Weapon::Melee) drawAxe();
    press(c.button);
    // A weapon's flag is cleared only at the end of its put-away, so the flag still being set
    // after 0.2 seconds proves that the routine is cut in the middle.
    seconds(0.2f);
    ASSERT_TRUE(c.drawn == Weapon::Gun ? holster->usingGun : holster->usingMelee) << "still being put away";
    getIn();
    // Both flags and both objects are checked whichever weapon was drawn, so a hand-over that went
    // through inside the vehicle would show up.
    EXPECT_FALSE(holster->usingGun);
    EXPECT_FALSE(holster->usingMelee);
    EXPECT_FALSE(pistolObject->activeSelf());
    EXPECT_FALSE(axeObject->activeSelf());
    getOut();
    // This is the button of the weapon first drawn, not the one that began the put-away. In
    // FirearmForTheMeleeWeapon, MeleeSwitch starts the put-away and FiregunSwitch is pressed here,
    // which has to bring the pistol back.
    press(c.drawn == Weapon::Gun ? "FiregunSwitch" : "MeleeSwitch");
    EXPECT_EQ(holster->usingGun, c.drawn == Weapon::Gun) << "drawn, not put away";
    EXPECT_EQ(holster->usingMelee, c.drawn == Weapon::Melee);
}

// The four cases pair each weapon with each button. The lambda turns the case name into the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Vehicle, CutShortPutAwayTest,
    ::testing::Values(PutAwayCase{"Firearm", Weapon::Gun, "FiregunSwitch"},
                      PutAwayCase{"FirearmForTheMeleeWeapon", Weapon::Gun, "MeleeSwitch"},
                      PutAwayCase{"MeleeWeapon", Weapon::Melee, "MeleeSwitch"},
                      PutAwayCase{"MeleeWeaponForTheFirearm", Weapon::Melee, "FiregunSwitch"}),
    [](const auto& each) { return std::string(each.param.name); });

// The second argument of PutdownGun asks for the firearm to be forgotten. That must still happen
// when the routine is stopped before its end, or the button would draw a firearm that is no longer
// in the slot.
TEST_F(HandItemsInVehicleTest, AFirearmTakenOutOfItsSlotIsForgottenThoughItsPutAwayIsCutShort) {
    drawPistol();
    // As the inventory does when the firearm leaves its equipment slot.
    holster->startRoutine(holster->PutdownGun(false, true), "PutdownGun");
    seconds(0.2f);
    getIn();
    EXPECT_EQ(holster->currentGun.get(), nullptr);
    getOut();
    press("FiregunSwitch");
    EXPECT_EQ(messageLine(), "NO FIREGUN EQUIPPED");
}

TEST_F(HandItemsInVehicleTest, AFirearmDrawCutShortComesBackReadyToFire) {
    press("FiregunSwitch");
    seconds(0.3f);
    ASSERT_TRUE(pistol->draw);
    getIn();
    getOut();
    EXPECT_FALSE(pistol->draw);
    EXPECT_TRUE(pistol->selected);
    const int before = pistol->bulletsLeft;
    // With an empty magazine the shot below could not lower the count, so the test would prove
    // nothing.
    ASSERT_GT(before, 0);
    press("WeaponShoot");
    EXPECT_EQ(pistol->bulletsLeft, before - 1) << "it fires";
}

// The switch is completed, not undone: currentMode must be the second mode, and both selected and
// canSwicthMode must be set again for the weapon to fire and switch.
TEST_F(HandItemsInVehicleTest, AFireModeSwitchCutShortEndsInTheNewModeReadyToFire) {
    drawPistol();
    pressKey("P");
    seconds(0.2f);
    ASSERT_FALSE(pistol->selected) << "switching";
    getIn();
    getOut();
    EXPECT_TRUE(pistol->selected);
    EXPECT_EQ(pistol->currentMode, pistol->secondMode);
    EXPECT_TRUE(pistol->canSwicthMode);
    const int before = pistol->bulletsLeft;
    press("WeaponShoot");
    // Any drop will do here, whereas the draw test wants exactly one bullet gone, because this
    // press is fired in the second mode.
    EXPECT_LT(pistol->bulletsLeft, before) << "it fires";
}

TEST_F(HandItemsInVehicleTest, AReloadCutShortGivesTheFireModeSwitchBack) {
    drawPistol();
    // Firing first leaves room in the magazine, so that the reload has something to do.
    press("WeaponShoot");
    seconds(0.5f);
    press("WeaponReload");
    seconds(0.3f);
    ASSERT_TRUE(pistol->reloading);
    getIn();
    getOut();
    EXPECT_FALSE(pistol->reloading);
    // The interrupted reload must not leave the mode switch locked, so the switch is used for real
    // and given a second to finish.
    pressKey("P");
    seconds(1);
    EXPECT_EQ(pistol->currentMode, pistol->secondMode) << "the mode switch works";
}

// A raise is the exception among these sequences: it goes back to where it began, with the camera
// down and the fish-eye off, so the next press starts a whole new raise.
TEST_F(HandItemsInVehicleTest, ACameraRaiseCutShortIsCalledOffAndItsButtonRaisesItAgain) {
    pressCameraButton();
    seconds(1);
    ASSERT_TRUE(camera->foleying);
    getIn();
    EXPECT_FALSE(camera->foleying);
    EXPECT_FALSE(camera->UsingCamera) << "down, as before the raise";
    EXPECT_FALSE(fishEyeOn());
    getOut();
    pressCameraButton();
    EXPECT_TRUE(camera->foleying) << "the button raises it again";
    seconds(3);
    EXPECT_TRUE(camera->UsingCamera);
}

// A lower runs on to its end. It finishes in the same state as a cancelled raise, camera down, and
// the overlay must be hidden as well.
TEST_F(HandItemsInVehicleTest, ACameraLowerCutShortEndsDownAndItsButtonRaisesItAgain) {
    raiseCamera();
    pressCameraButton();
    seconds(1);
    ASSERT_TRUE(camera->foleying);
    getIn();
    EXPECT_FALSE(camera->foleying);
    EXPECT_FALSE(camera->UsingCamera);
    EXPECT_FALSE(camera->CameraUI->activeSelf()) << "its overlay is gone";
    EXPECT_FALSE(fishEyeOn());
    getOut();
    pressCameraButton();
    EXPECT_TRUE(camera->foleying) << "the button raises it again";
}

// isZoomed flips at the press while zooming stays set until the move is over. After the
// interruption only zooming may be cleared: isZoomed goes from true to false at the second press,
// which shows that the press was accepted.
TEST_F(HandItemsInVehicleTest, ACameraZoomCutShortLeavesTheZoomButtonWorking) {
    raiseCamera();
    press("DigitalCameraZoom");
    ASSERT_TRUE(camera->zooming);
    ASSERT_TRUE(camera->isZoomed);
    getIn();
    getOut();
    EXPECT_FALSE(camera->zooming);
    press("DigitalCameraZoom");
    EXPECT_FALSE(camera->isZoomed) << "the zoom button zooms back out";
}

}  // namespace
}  // namespace skraal::test
