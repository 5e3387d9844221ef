/*
 * Tests what using or destroying an inventory item does to the player's health, the flashlight and
 * the camera. A test sets the state of the device or the health, picks up an item so that it lands
 * in the first general slot, then uses or destroys it there. The checks look at both sides: the
 * effect on the player or device, and whether the slot keeps the item or is emptied. Effects that
 * take time, such as putting a firearm away or raising the camera, are reached by running frames,
 * at 60 to the second.
 */
#include "tests/inventory/InventoryRig.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

class ConsumablesTest : public InventoryRig {
  protected:
    Noct_PlayerHealth& health() { return *player->getComponent<Noct_PlayerHealth>(); }
    platform::AudioSource& hurtSound() { return *health().Hurts_audioSource; }
};

// The flashlight's charge before the batteries are used, and whether they are taken. Batteries add
// 20, so 80 is the highest charge that still ends at no more than 100.
struct Charge {
    float before;
    bool accepted;
};
// Names the case in test listings.
void PrintTo(const Charge& c, std::ostream* os) {
    *os << "charge " << c.before << (c.accepted ? ", taken" : ", refused");
}

class BatteriesTest : public ConsumablesTest, public ::testing::WithParamInterface<Charge> {};

TEST_P(BatteriesTest, BatteriesAreTakenUpTo80AndRefusedAbove) {
    flashlight->ArmsAnims->setActive(true);
    flashlight->health = GetParam().before;
    game.frames(1);
    pick({"CELLS", ItemType::FlashlightBatteries});
    use(general(0));
    if (GetParam().accepted) {
        EXPECT_FLOAT_EQ(flashlight->health, GetParam().before + 20);
        EXPECT_TRUE(general(0).Empty) << "used up";
        EXPECT_EQ(inventory().freeSlots, 6);
        EXPECT_TRUE(playedOnce(*flashlight->audio_source, batteryClip)) << "the battery change is heard";
    } else {
        EXPECT_FLOAT_EQ(flashlight->health, GetParam().before);
        EXPECT_EQ(general(0).itemType, ItemType::FlashlightBatteries);
        EXPECT_EQ(errorText(), "FLASHLIGHT HEALTH IS FULL");
    }
}

INSTANTIATE_TEST_SUITE_P(Inventory, BatteriesTest,
                         ::testing::Values(Charge{30, true}, Charge{80, true}, Charge{80.25f, false},
                                           Charge{100, false}),
                         PrintedCaseName{});

TEST_F(ConsumablesTest, AMedikitMayLiftHealthAboveTheMaximumForAFrame) {
    health().Health = 99;
    // The last number is the health the item gives: 99 + 50 = 149.
    pick({"MEDIKIT", ItemType::Medikit, 0, 50});
    use(general(0));
    EXPECT_FLOAT_EQ(health().Health, 149) << "not capped by the inventory";
    EXPECT_TRUE(general(0).Empty);
    EXPECT_EQ(inventory().freeSlots, 6);
    game.frames(1);
    EXPECT_FLOAT_EQ(health().Health, health().maxHealth) << "the health caps itself on its next frame";
}

TEST_F(ConsumablesTest, AMedikitOfNoValueDoesNothing) {
    health().Health = 40;
    pick({"EMPTY BOX", ItemType::Medikit, 0, 0});
    use(general(0));
    game.frames(1);
    EXPECT_FLOAT_EQ(health().Health, 40);
    EXPECT_EQ(general(0).itemType, ItemType::Medikit) << "it stays";
    EXPECT_EQ(errorAlpha(), 0) << "and says nothing";
}

TEST_F(ConsumablesTest, GoodFoodHealsAndIsEaten) {
    health().Health = 50;
    pick({"APPLE", ItemType::Eatable, 0, 10});
    use(general(0));
    EXPECT_FLOAT_EQ(health().Health, 60);
    EXPECT_TRUE(general(0).Empty);
}

struct BadFood {
    float value;
    // The health lost at each use, not the health left. A loss of 15 takes 90 to 75, 60 and 45,
    // and a food value of 0 takes none yet still plays the hurt sound.
    float healthAfterEachUse;
};
// Names the case in test listings.
void PrintTo(const BadFood& c, std::ostream* os) {
    *os << "food value " << c.value;
}

class BadFoodTest : public ConsumablesTest, public ::testing::WithParamInterface<BadFood> {};

TEST_P(BadFoodTest, FoodOfNoValueOrBelowHurtsOnEveryUseAndIsNeverUsedUp) {
    health().Health = 90;
    pick({"MOULDY BREAD", ItemType::Eatable, 0, GetParam().value});
    for (int use_ = 1; use_ <= 3; ++use_) {
        // Silenced before each use, so that a sound still playing from the last use cannot pass
        // for this one.
        hurtSound().stop();
        use(general(0));
        EXPECT_FLOAT_EQ(health().Health, 90 - use_ * GetParam().healthAfterEachUse) << "use " << use_;
        EXPECT_TRUE(hurtSound().isPlaying()) << "the hurt sound of use " << use_;
        EXPECT_EQ(general(0).itemType, ItemType::Eatable) << "still there after use " << use_;
        // Six slots are free when nothing is held, so 5 shows that the food still takes one.
        EXPECT_EQ(inventory().freeSlots, 5);
        game.frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Inventory, BadFoodTest, ::testing::Values(BadFood{0, 0}, BadFood{-15, 15}),
                         PrintedCaseName{});

TEST_F(ConsumablesTest, TheFlashlightItemDrawsTheFlashlightAndClosesThePanel) {
    pick({"TORCH", ItemType::Flashlight});
    use(general(0));
    EXPECT_TRUE(flashlight->ArmsAnims->activeSelf()) << "drawn";
    EXPECT_FALSE(Noct_InventoryManager::inventoryOpen);
    EXPECT_EQ(general(0).itemType, ItemType::Flashlight) << "the item stays";
}

TEST_F(ConsumablesTest, TheCameraItemRaisesOrLowersTheCameraAndClosesThePanel) {
    pick({"CAMERA", ItemType::DigitalCamera});
    use(general(0));
    EXPECT_TRUE(camera->TakeCamera);
    EXPECT_FALSE(camera->PutOutCamera);
    EXPECT_FALSE(Noct_InventoryManager::inventoryOpen);

    // The test sets the flag by hand instead of waiting for the camera to come up; the same item
    // then asks for the opposite move.
    camera->UsingCamera = true;
    use(general(0));
    EXPECT_TRUE(camera->PutOutCamera) << "lowered when it is up";
    EXPECT_EQ(general(0).itemType, ItemType::DigitalCamera);
}

TEST_F(ConsumablesTest, DestroyingTheFlashlightPutsItAwayAndDisownsIt) {
    flashlight->hasFlashlight = true;
    flashlight->ArmsAnims->setActive(true);
    game.frames(1);
    pick({"TORCH", ItemType::Flashlight});
    destroy(general(0));
    EXPECT_FALSE(flashlight->ArmsAnims->activeSelf());
    EXPECT_FALSE(flashlight->hasFlashlight);
    EXPECT_TRUE(general(0).Empty);
    EXPECT_EQ(inventory().freeSlots, 6);
    EXPECT_TRUE(playedOnce(*inventory().sourceAudio, *inventory().itemDestorySound)) << "the destroy sound";
}

// Drawn while the firearm is out, the flashlight waits for the firearm's put-away; given up meanwhile, it
// is not drawn once the firearm is away.
TEST_F(ConsumablesTest, DestroyingTheFlashlightWhileItWaitsForTheFirearmLeavesItStowed) {
    holster->currentGun = pistol;
    holster->DrawGun();
    Noct_FireWeapon& gun = *pistol->getComponent<Noct_FireWeapon>();
    // Runs a tenth of a second past the draw time, so that the firearm is fully out before the
    // flashlight is asked for.
    game.frames(static_cast<int>((gun.drawTime + 0.1f) * 60));
    flashlight->hasFlashlight = true;
    pick({"TORCH", ItemType::Flashlight});
    use(general(0));
    // If the firearm were already away, there would be no waiting draw to cancel and the rest
    // would prove nothing, so the test stops here.
    ASSERT_TRUE(holster->usingGun) << "the firearm is still being put away";
    destroy(general(0));
    EXPECT_FALSE(flashlight->hasFlashlight);
    // The second beyond the put-away time leaves room for a waiting flashlight to be drawn by
    // mistake, which the checks below would catch.
    game.frames(static_cast<int>((gun.putdownTime + 1) * 60));
    EXPECT_FALSE(holster->usingGun) << "the firearm is away";
    EXPECT_FALSE(flashlight->ArmsAnims->activeSelf()) << "a flashlight no longer owned is not drawn";
    EXPECT_FALSE(flashlight->IsDraw);
    EXPECT_FALSE(holster->usingFlashlight);
}

TEST_F(ConsumablesTest, DestroyingTheCameraLowersItAndDisownsIt) {
    camera->HasCamera = true;
    camera->UsingCamera = true;
    pick({"CAMERA", ItemType::DigitalCamera});
    destroy(general(0));
    // PutOutCamera only asks for the lowering, which takes time, while ownership ends with the
    // destruction.
    EXPECT_TRUE(camera->PutOutCamera);
    EXPECT_FALSE(camera->HasCamera);
    EXPECT_TRUE(general(0).Empty);
}

// Destroyed while it is still being raised, the camera must not come up for good: without the item
// nothing could lower it again.
TEST_F(ConsumablesTest, DestroyingTheCameraWhileItIsRaisedLowersItOnceItIsUp) {
    camera->HasCamera = true;
    pick({"CAMERA", ItemType::DigitalCamera});
    use(general(0));
    // Half a second falls in the middle of the raise, as the two assertions confirm: the move is
    // under way and the camera is not yet up.
    game.frames(30);
    ASSERT_TRUE(camera->foleying);
    ASSERT_FALSE(camera->UsingCamera);
    destroy(general(0));
    EXPECT_FALSE(camera->HasCamera);
    // Six seconds leave time for the raise to end and the lowering to follow it.
    game.frames(6 * 60);
    EXPECT_FALSE(camera->UsingCamera) << "the camera ends lowered";
    EXPECT_FALSE(camera->foleying);
}

}  // namespace
}  // namespace skraal::test
