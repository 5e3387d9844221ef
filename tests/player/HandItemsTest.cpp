/*
 * Checks how the hand takes, refuses and examines inventory items. A test places an item before
 * the eyes, runs a frame so that the aim finds it, presses a button and then reads the HUD, the
 * message line, the free slots and the sounds played. Items that may be taken are held through a
 * platform::Ref, which tests false once its object is gone.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "player/FirstPersonController.h"
#include "tests/player/HandRig.h"

namespace skraal::test {
namespace {

class HandItemsTest : public HandRig {
  protected:
    HandItemsTest() {
        hand->InventoryFull = &refusal;
        hand->ItemPickup = {&pickup};
        // played() compares volumes exactly, so the tests must repeat these same literals. The two
        // volumes differ from each other and from the 1.0 expected of the refusal.
        hand->pickupVolume = 0.7f;
        hand->ExaminedReveal = {&reveal};
        hand->revealVolume = 0.6f;
    }
    // played() tells clips apart by address, so three equal silent clips are enough.
    platform::AudioClip refusal{1000, std::vector<float>(100)};
    platform::AudioClip pickup{1000, std::vector<float>(100)};
    platform::AudioClip reveal{1000, std::vector<float>(100)};
};

TEST_F(HandItemsTest, SubmitTakesTheAimedItemIntoTheInventory) {
    platform::Ref<platform::GameObject> knife = &item("KNIFE", "Weapon", ItemType::Melee).gameObject();
    game.frames(1);
    EXPECT_TRUE(hud("interact_Crosshair").activeSelf());
    EXPECT_FALSE(hud("normal_Crosshair").activeSelf());
    EXPECT_EQ(itemName(), "KNIFE");
    EXPECT_TRUE(hud("btnPick").activeSelf()) << "the pick button shows over a weapon";
    press("Submit");
    // With the knife gone, one more frame lets the crosshair and the pick button follow the aim to
    // nothing.
    game.frames(1);
    EXPECT_FALSE(knife) << "the picked object leaves the world";
    EXPECT_EQ(inventory().freeSlots, inventory().totalSlots - 1);
    EXPECT_EQ(messageLine(), "ITEM PICKED");
    EXPECT_TRUE(played(&pickup, 0.7f));
    EXPECT_TRUE(hud("normal_Crosshair").activeSelf()) << "nothing is aimed at any more";
    EXPECT_FALSE(hud("btnPick").activeSelf());
}

// A refused pick leaves the item in the world and the inventory as it was.
struct Refusal {
    // Serves as the item's name and as the name of the test case, so it must be unique and hold no
    // spaces or punctuation.
    const char* name;
    const char* tag;
    ItemType type;
    int freeSlots;  // -1: as many as the inventory has
    const char* message;
};

class HandRefusalTest : public HandItemsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HandRefusalTest, SubmitIsRefusedWithAMessageAndTheRefusalSound) {
    const Refusal& r = GetParam();
    // The cases with -1 keep their free slots, so their refusal comes from the item's type and not
    // from a lack of room.
    if (r.freeSlots >= 0) inventory().freeSlots = r.freeSlots;
    // Read after the override, so the full inventory is compared with 0.
    const int slotsBefore = inventory().freeSlots;
    platform::Ref<platform::GameObject> target = &item(r.name, r.tag, r.type).gameObject();
    game.frames(1);
    press("Submit");
    game.frames(1);
    EXPECT_TRUE(target) << "the item stays in place";
    EXPECT_EQ(inventory().freeSlots, slotsBefore);
    EXPECT_EQ(messageLine(), r.message);
    EXPECT_TRUE(played(&refusal, 1.0f)) << "the refusal sound plays at full volume";
    EXPECT_FALSE(played(&pickup, 0.7f));
}

INSTANTIATE_TEST_SUITE_P(
    Hand, HandRefusalTest,
    ::testing::Values(Refusal{"FullInventory", "Ammo", ItemType::Ammo, 0, "INVENTORY IS FULL"},
                      Refusal{"LookOnly", "Examine", ItemType::OnlyExamination, -1, "CAN'T TAKE THIS OBJECT"},
                      // The inventory would refuse it, and it would be gone.
                      Refusal{"NoItemType", "Weapon", ItemType::NONE, -1, "CAN'T TAKE THIS OBJECT"}),
    [](const auto& refusal) { return std::string(refusal.param.name); });

TEST_F(HandItemsTest, WhilePausedNothingCanBeTakenButTheCrosshairFollowsTheAim) {
    platform::Ref<platform::GameObject> knife = &item("KNIFE", "Weapon", ItemType::Melee).gameObject();
    // Set before the first frame, so the hand meets the knife for the first time with the game
    // already paused.
    Noct_PauseManager::GamePaused = true;
    game.frames(1);
    EXPECT_FALSE(hand->OnTagWeapon);
    EXPECT_TRUE(hud("interact_Crosshair").activeSelf());
    // Both ways of handling an item are tried: Submit would take it and Interact would examine it.
    press("Submit");
    press("Interact");
    game.frames(1);
    EXPECT_TRUE(knife) << "a paused game takes nothing";
    EXPECT_FALSE(Noct_RaycastManager::ExaminingObject) << "and examines nothing";
    // The knife is moved below the floor instead of destroyed, so a changed crosshair can come
    // from the aim alone.
    knife->transform().setPosition({0, -30, 0});
    game.frames(2);
    EXPECT_TRUE(hud("normal_Crosshair").activeSelf()) << "the crosshair still follows the aim";
    EXPECT_FALSE(hud("interact_Crosshair").activeSelf());
}

TEST_F(HandItemsTest, AnUnknownItemShowsItsNameOnlyAfterBeingExaminedForTheRevealWait) {
    hand->RevealWait = 1.0f;
    Noct_InventoryItem& lantern = item("LANTERN", "Weapon", ItemType::Melee, false);
    lantern.Distance = 1.2f;
    game.frames(1);
    EXPECT_EQ(itemName(), "") << "not known yet";
    press("Interact");
    EXPECT_TRUE(Noct_RaycastManager::ExaminingObject);
    EXPECT_FALSE(playerObject->getComponent<FirstPersonController>()->enabled()) << "the player stands still";
    // A false result means the name stayed empty for the whole limit of 50 frames. At 60 frames a
    // second that is about 0.83 s, and the 12 frames after it bring the total past the wait of 1
    // s.
    EXPECT_FALSE(framesUntil([&] { return !itemName().empty(); }, 50)) << "still hidden at 0.85 s";
    game.frames(12);
    EXPECT_EQ(itemName(), "LANTERN") << "revealed after 1 s of examining";
    EXPECT_TRUE(lantern.ObjectKnown);
    EXPECT_TRUE(played(&reveal, 0.6f));

    hand->PutDownObject();
    EXPECT_FALSE(Noct_RaycastManager::ExaminingObject);
    EXPECT_TRUE(playerObject->getComponent<FirstPersonController>()->enabled());
}

TEST_F(HandItemsTest, PuttingTheItemDownBeforeTheRevealWaitKeepsItsNameHidden) {
    hand->RevealWait = 1.0f;
    Noct_InventoryItem& lantern = item("LANTERN", "Weapon", ItemType::Melee, false);
    lantern.Distance = 1.2f;
    game.frames(1);
    press("Interact");
    // Half a second of examining is too short for the reveal. The 60 frames after the put-down
    // bring the total to 1.5 s, so a wait that went on running would reveal the name and fail the
    // test.
    game.frames(30);
    hand->PutDownObject();
    game.frames(60);
    EXPECT_FALSE(lantern.ObjectKnown);
    EXPECT_EQ(itemName(), "");
}

}  // namespace
}  // namespace skraal::test
