/*
 * Checks what the "Inventary" button does to the rest of the player. Opening takes over the view,
 * the controls and the HUD as one group, and closing hands them all back, so the tests compare a
 * single snapshot of the group with all or nothing. The open state is a class-wide flag shared by
 * all inventories, which is why its value is also checked after the inventory object is gone.
 * Other cases press the button while the player is busy, or unequip a drawn weapon.
 */
#include "tests/inventory/InventoryRig.h"
#include "tests/support/TakenOver.h"

namespace skraal::test {
namespace {

class OpenCloseTest : public InventoryRig {
  protected:
    // The parts of the player the panel takes over while it is open.
    TakenOver taken() {
        // Puts the panel's own active state and the class-wide flag beside the player's parts, so
        // a panel that is shown while the flag is down, or the reverse, matches neither kAll nor
        // kNone.
        return takenOver(inventoryObject->transform().find("Inventory")->gameObject().activeSelf(),
                         Noct_InventoryManager::inventoryOpen, *player, *blur, *raycaster, *hud);
    }
    static constexpr TakenOver kAll = TakenOver::everything();
    static constexpr TakenOver kNone = TakenOver::nothing();
};

TEST_F(OpenCloseTest, InventaryOpensThePanelOverABlurredViewAndClosesItAgain) {
    EXPECT_EQ(taken(), kNone) << "closed at start";
    // Sets the cursor and the zoom to the opposite of what opening must leave, so the checks below
    // cannot pass by default.
    input().setCursorVisible(false);
    input().setCursorLocked(true);
    zoom->isZoomed = true;

    press("Inventary");
    EXPECT_EQ(taken(), kAll);
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FALSE(zoom->canZoom);
    EXPECT_TRUE(input().cursorVisible());
    EXPECT_FALSE(input().cursorLocked());
    EXPECT_TRUE(playedOnce(*inventory().sourceAudio, *inventory().openCloseSound));

    game.frames(5);
    EXPECT_EQ(taken(), kAll) << "stays open without the button";

    // Opening and closing play the same clip, so the source is stopped in between to keep the two
    // plays apart.
    inventory().sourceAudio->stop();
    press("Inventary");
    EXPECT_EQ(taken(), kNone);
    EXPECT_TRUE(zoom->canZoom) << "the squint is allowed again";
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FALSE(input().cursorVisible()) << "closing gives the mouse back to the walking player";
    EXPECT_TRUE(input().cursorLocked());
    EXPECT_TRUE(playedOnce(*inventory().sourceAudio, *inventory().openCloseSound));
}

// "Inventary" while the player is busy leaves that first and opens the panel.
struct Busy {
    const char* name;
    // Points at a class-wide flag, so the table can name it before any object exists.
    bool* flag;
};

class BusyOpenTest : public OpenCloseTest, public ::testing::WithParamInterface<Busy> {};

TEST_P(BusyOpenTest, InventaryLeavesTheBusyStateAndOpens) {
    // Created for every case, though only the Paused one concerns it, and before the flag is
    // raised.
    game.world().createObject("Pause").addComponent<Noct_PauseManager>();
    *GetParam().flag = true;
    press("Inventary");
    EXPECT_FALSE(*GetParam().flag) << "left first";
    EXPECT_EQ(taken(), kAll);
}

INSTANTIATE_TEST_SUITE_P(Inventory, BusyOpenTest,
                         ::testing::Values(Busy{"Examining", &Noct_RaycastManager::ExaminingObject},
                                           Busy{"Reading", &Noct_RaycastManager::ReadingPaper},
                                           Busy{"SecurityMonitor", &Noct_RaycastManager::UsingSecurityCam},
                                           Busy{"Paused", &Noct_PauseManager::GamePaused}),
                         [](const ::testing::TestParamInfo<Busy>& busy) {
                             return std::string(busy.param.name);
                         });

TEST_F(OpenCloseTest, OpeningOverAnExaminationBringsBackWhatWasInHand) {
    // The pistol counts as in use but is not drawn here, as if an examination had put it away.
    holster->currentGun = pistol;
    holster->usingGun = true;
    Noct_RaycastManager::ExaminingObject = true;
    press("Inventary");
    EXPECT_TRUE(pistol->activeSelf()) << "the firearm put away for the examination shows again";
    EXPECT_TRUE(Noct_InventoryManager::inventoryOpen);
}

TEST_F(OpenCloseTest, OpeningTwiceOverAnExaminationDoesNotCloseThePanel) {
    press("Inventary");
    Noct_RaycastManager::ExaminingObject = true;
    // Without the examination this second press would close the panel. Leaving the busy state uses
    // up the press, so the panel stays as it was.
    press("Inventary");
    EXPECT_TRUE(Noct_InventoryManager::inventoryOpen) << "the examination is left and the panel stays open";
}

TEST_F(OpenCloseTest, UnequippingTheDrawnMeleeWeaponPutsItAwayAndForgetsIt) {
    pickKnife();
    equip(general(0));
    EXPECT_EQ(holster->currentMelee.get(), knife) << "equipping does not draw";
    EXPECT_FALSE(knife->activeSelf());
    holster->DrawMelee();
    EXPECT_TRUE(knife->activeSelf());

    // Unequipping a drawn weapon must also put it away. The holster is checked a frame later, and
    // the general slot must still know the knife so that it can be equipped again.
    destroy(meleeSlot());
    game.frames(1);
    EXPECT_FALSE(holster->usingMelee);
    EXPECT_FALSE(knife->activeSelf());
    EXPECT_EQ(holster->currentMelee.get(), nullptr);
    EXPECT_EQ(general(0).itemType, ItemType::Melee);
    EXPECT_EQ(general(0).WeaponTarget.get(), knife);
}

TEST_F(OpenCloseTest, LeavingTheSceneWithThePanelOpenClearsTheClassWideFlag) {
    press("Inventary");
    ASSERT_TRUE(Noct_InventoryManager::inventoryOpen);
    // The flag belongs to the class and would outlive the object, so the inventory has to clear it
    // as it goes.
    world().destroy(*inventoryObject);
    game.frames(1);
    EXPECT_FALSE(Noct_InventoryManager::inventoryOpen) << "the look and the hand items would stay frozen";
}

}  // namespace
}  // namespace skraal::test
