// The night island as the game ships it: the weapons, the hand lights and the camera lie in the level,
// and what the player picks up works in the player's own rig.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "inventory/ItemType.h"
#include "inventory/Noct_InventoryItem.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/ColorCorrectionEffect.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_LightFlicker.h"
#include "weapons/Noct_MeleeWeapon.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {
namespace {

// Object paths in the shipped level. Renaming or moving an object along them makes the lookups
// below throw.
const std::string kView = "/Player/CameraPivot/MouseLook/Camera";
const std::string kHolder = kView + "/WeaponsCamera/ItemPivot/Kickback/WeaponHolder";

// Loads the real GamePlay level afresh for each test, so these tests check how the shipped content
// is connected as well as the code.
class IslandRigTest : public ::testing::Test {
  protected:
    IslandRigTest() {
        game.context().scenes().loadNow("GamePlay");
        // One step lets the loaded objects run before a test reads or changes them.
        step();
    }
    platform::World& world() { return game.world(); }
    // Throws with the path when nothing is found, so a missing object is named in the failure.
    // Tests pass either a full path or a bare name.
    platform::GameObject& object(const std::string& path) {
        platform::GameObject* found = world().find(path);
        if (!found) throw std::runtime_error("no " + path);
        return *found;
    }
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    // Rounds to the nearest whole number of fixed steps, as the cast alone would drop a fraction.
    void seconds(float s) { step(static_cast<int>(s / platform::Time::kFixedStep + 0.5f)); }
    void press(const std::string& button) {
        game.context().input().setButton(button, true);
        step();
        game.context().input().setButton(button, false);
        step();
    }
    // A part below an object, found even while inactive.
    platform::GameObject& part(const std::string& path, const std::string& below) {
        platform::Transform* found = object(path).transform().find(below);
        if (!found) throw std::runtime_error("no " + below + " below " + path);
        return found->gameObject();
    }
    // The opacity of a panel's canvas group, from 0 when hidden to 1 when fully shown. The tests
    // allow a hundredth of slack at either end.
    float alpha(const std::string& name) {
        return object(name).getComponent<platform::CanvasGroup>()->alpha();
    }

    TestContext game;
};

// Ties a pickup in the level to what the rest of the game expects of it: its item type, its tag
// and the weapon it belongs to.
struct PickupCase {
    const char* name;
    ItemType type;
    // The tag the player's hand picks it up by.
    const char* tag;
    // The weapon of the holder it stands for, "" for none.
    const char* weapon;
};
void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << c.name;
}

class IslandPickupTest : public IslandRigTest, public ::testing::WithParamInterface<PickupCase> {};

// A pickup with a wrong tag could not be taken, and one pointing at the wrong weapon would equip
// or load something the player does not hold.
TEST_P(IslandPickupTest, EachPickupCarriesTheTagItIsTakenByAndNamesAWeaponOfThePlayersHolder) {
    const PickupCase& c = GetParam();
    platform::GameObject& pickup = object(std::string("/Weapon Pickups/") + c.name);
    auto* item = pickup.getComponent<Noct_InventoryItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemType, c.type);
    EXPECT_TRUE(pickup.compareTag(c.tag)) << pickup.tag();
    // Flashlights, batteries and the camera stand for no weapon, so their target must be empty and
    // the weapon checks are skipped.
    if (std::string(c.weapon).empty()) {
        EXPECT_FALSE(item->WeaponTarget);
        return;
    }
    ASSERT_TRUE(item->WeaponTarget) << "names no weapon";
    // Compared by address: the target must be the very object under the player's holder, not
    // another one of the same name.
    EXPECT_EQ(item->WeaponTarget.get(), &part(kHolder, c.weapon));
    // Ammunition counts with the firearms here. PistolAmmo is not of type Melee, so its target,
    // the pistol, must have a fire weapon component and no melee one.
    const bool melee = c.type == ItemType::Melee;
    EXPECT_EQ(item->WeaponTarget->getComponent<Noct_MeleeWeapon>() != nullptr, melee);
    EXPECT_EQ(item->WeaponTarget->getComponent<Noct_FireWeapon>() != nullptr, !melee);
}

INSTANTIATE_TEST_SUITE_P(
    GamePlay, IslandPickupTest,
    ::testing::Values(PickupCase{"PistolPickup", ItemType::Firegun, "Weapon", "Pistol"},
                      PickupCase{"PistolAmmo", ItemType::Ammo, "Ammo", "Pistol"},
                      PickupCase{"ShotgunPickup", ItemType::Firegun, "Weapon", "Shotgun"},
                      PickupCase{"ShotgunShells", ItemType::Ammo, "Ammo", "Shotgun"},
                      PickupCase{"AxePickup", ItemType::Melee, "Weapon", "Axe"},
                      PickupCase{"FlashlightPickup", ItemType::Flashlight, "Flashlight", ""},
                      PickupCase{"SafeHouseBatteries", ItemType::FlashlightBatteries, "FlashlightBattery",
                                 ""},
                      PickupCase{"BoatBatteries", ItemType::FlashlightBatteries, "FlashlightBattery", ""},
                      PickupCase{"DigitalCameraPickup", ItemType::DigitalCamera, "Telecamera", ""}),
    [](const auto& each) { return std::string(each.param.name); });

// Follows the whole way from the ground to the hand: the pickup adds itself, the inventory opens,
// the slot is selected, the equip button is pressed, and only then does the switch button draw the
// pistol.
TEST_F(IslandRigTest, TheFoundPistolIsEquippedDrawnAndShownOnTheFirearmPanel) {
    EXPECT_LT(alpha("FiregunHUD"), 0.01f) << "hidden before a firearm is drawn";
    object("/Weapon Pickups/PistolPickup").sendMessage("AddItem");
    press("Inventary");
    seconds(0.3f);
    object("/Canvas/InventoryUI/Inventory/Slots/Slot0").sendMessage("CheckSlot");
    step();
    // The button's own answer is asserted, so a press that was not accepted stops the test here
    // and not at a later, less clear check.
    ASSERT_TRUE(object("/Canvas/InventoryUI/Inventory/btnEquip").getComponent<platform::Button>()->press());
    step();
    // The inventory has to be closed again, because the switch buttons are ignored while it is
    // open.
    press("Inventary");
    auto* holster = object(kHolder).getComponent<Noct_WeaponsManager>();
    auto* pistol = part(kHolder, "Pistol").getComponent<Noct_FireWeapon>();
    // Equipping must have reached the holster before drawing is tried, which separates an
    // inventory failure from a draw failure.
    ASSERT_EQ(holster->currentGun.get(), &pistol->gameObject());

    press("FiregunSwitch");
    // The draw takes drawTime, and the extra 0.7 seconds leave the panel time to fade in.
    seconds(pistol->drawTime + 0.7f);
    EXPECT_TRUE(pistol->selected);
    EXPECT_GT(alpha("FiregunHUD"), 0.99f) << "faded in";
    EXPECT_EQ(object("weaponName").getComponent<platform::Text>()->text, "PISTOL");
}

TEST_F(IslandRigTest, TheFlashlightOnceOwnedShowsItsBatteryAndLightsTheWay) {
    auto* flashlight = object("/Player").getComponent<Noct_Flashlight>();
    // Fetched before the flashlight is drawn, through part, which also finds objects that are
    // inactive.
    auto* beam = part(kView, "WeaponsCamera/HandLights/FlashlightArms/Beam").getComponent<platform::Light>();
    EXPECT_FALSE(flashlight->hasFlashlight) << "found in the level, not carried from the start";
    EXPECT_LT(alpha("BatteryCounter"), 0.01f);
    // Ownership is granted by message, so this test does not depend on the pickup in the level.
    object("/Player").sendMessage("HasFlashlight");
    seconds(0.8f);
    EXPECT_GT(alpha("BatteryCounter"), 0.99f) << "the battery panel fades in";
    press("Flashlight");
    // Covers the whole draw, after which both the flag and the light must be on.
    seconds(2);
    EXPECT_TRUE(flashlight->usingFlashlight);
    EXPECT_TRUE(beam->enabled());
}

// Both effects sit on the weapon camera but have separate switches: raising the camera enables the
// fish-eye alone, and the night vision waits for its own button.
TEST_F(IslandRigTest, TheRaisedCameraBendsTheViewAndItsNightVisionTintsIt) {
    auto* camera = object("/Player").getComponent<Noct_DigitalCamera>();
    platform::GameObject& weaponsCamera = object(kView + "/WeaponsCamera");
    auto* fishEye = weaponsCamera.getComponent<platform::FishEyeEffect>();
    auto* nightVision = weaponsCamera.getComponent<platform::ColorCorrectionEffect>();
    ASSERT_TRUE(fishEye && nightVision);
    EXPECT_FALSE(camera->HasCamera);
    // Set directly to skip the pickup, after checking that the player does not start with a
    // camera.
    camera->HasCamera = true;
    press("DigitalCamera");
    // The raise must be finished before the night vision button is tried.
    seconds(3);
    ASSERT_TRUE(camera->UsingCamera);
    EXPECT_TRUE(fishEye->enabled());
    EXPECT_FALSE(nightVision->enabled());
    press("NightMode");
    step();
    EXPECT_TRUE(nightVision->enabled());
}

TEST_F(IslandRigTest, TheLampsInTheBuildingsFlicker) {
    const std::vector<Noct_LightFlicker*> lamps =
        object("FlickerLamps").getComponentsInChildren<Noct_LightFlicker>();
    // Without this, an empty list would let the loop pass without checking a single lamp.
    ASSERT_FALSE(lamps.empty());
    for (Noct_LightFlicker* lamp : lamps) {
        std::set<int> intensities;
        // Each lamp is sampled 50 times, three steps apart, so it is watched for 150 steps. The
        // set keeps only the distinct levels.
        for (int i = 0; i < 50; ++i) {
            step(3);
            // Scaling by 100 and cutting to an integer ignores changes below a hundredth: 0.754
            // and 0.757 both become 75, while 0.764 becomes 76.
            intensities.insert(static_cast<int>(lamp->getComponent<platform::Light>()->intensity * 100));
        }
        // A square wave has two levels, the others many.
        EXPECT_GE(intensities.size(), 2u) << lamp->gameObject().name();
    }
}

}  // namespace
}  // namespace skraal::test
