/*
 * Loads the "GamePlay" scene, stands the player before one piece of the storehouse at a time and
 * checks what F and E do to it. A test first calls aimFrom, then asserts what the hand's ray found
 * (raycasted_obj or an OnTag flag), and where it goes on to press a key it reads the piece's own
 * component, the message line or the hand's static flags. The aim is asserted before the press
 * because the key acts on what the hand holds in its sight.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_ExamineRotation.h"
#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_PlayableAudio.h"
#include "inventory/Noct_SwitchableLamp.h"
#include "inventory/Noct_UITextManager.h"
#include "inventory/Noct_WithEmission.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/Noct_RaycastManager.h"
#include "tests/player/HandRig.h"
#include "tests/player/ShippedHand.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The shipped island: the player stands in the storehouse (unturned at (32, 0, 24)), aims the real rig at
// one of its pieces and presses the keys a player presses (F uses, E picks up).
class StorehouseHandTest : public ::testing::Test {
  protected:
    // The flags are reset before the scene loads, and again in the destructor, because static ones
    // such as ReadingPaper outlive a single test. The frame after loading lets the scene run once
    // before the player and hand are looked up.
    StorehouseHandTest() {
        resetBusyFlags();
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
        player = game.world().find("/Player");
        hand = player->getComponentInChildren<Noct_RaycastManager>();
    }
    ~StorehouseHandTest() override { resetBusyFlags(); }

    // Throws on a missing path instead of returning null, so callers can dereference at once and
    // the failure names the path.
    platform::GameObject& at(const std::string& path) {
        platform::GameObject* object = game.world().find(path);
        if (!object) throw std::runtime_error("nothing at " + path);
        return *object;
    }
    // Stands the player's feet at `feet` (local to the storehouse) and turns the eyes at `target`.
    void aimFrom(platform::Vector3 feet, platform::Vector3 target) {
        // The storehouse is not turned, so going from local to world is a plain addition: feet at
        // (-2.5, 0, -1) become (29.5, 0, 23).
        const platform::Vector3 offset{32, 0, 24};
        // The test:: prefix is needed because this member hides the free function of the same
        // name. The call runs 61 frames, one after moving and 60 while the look eases.
        test::aimFrom(game, *player, feet + offset, target + offset);
    }
    // The buttons F and E are bound to.
    void tap(const std::string& key) {
        // Every key other than "F" is taken as E.
        const std::string button = key == "F" ? "Interact" : "Submit";
        // One frame with the button down and one with it up, so that a second tap is a new press
        // and not a longer hold.
        game.context().input().setButton(button, true);
        game.frames(1);
        game.context().input().setButton(button, false);
        game.frames(1);
    }
    std::string message() { return player->getComponent<Noct_UITextManager>()->mainText->text; }
    // Compares the object itself, not its name; a path that no longer exists throws instead of
    // giving false.
    bool aimsAt(const std::string& path) { return hand->raycasted_obj.get() == &at(path); }

    TestContext game;
    platform::GameObject* player = nullptr;
    Noct_RaycastManager* hand = nullptr;
};

TEST_F(StorehouseHandTest, TheDeskDrawerOpensWithFAndItsKeyIsTakenWithE) {
    // Its front, below the desk top.
    aimFrom({-2.5f, 0, -1}, {-3.49f, 0.62f, -1});
    ASSERT_TRUE(aimsAt("/Storehouse/Drawer"));
    EXPECT_TRUE(hand->OnTagDoor);
    EXPECT_EQ(hand->furnitureRaycasted, "Drawer");
    tap("F");
    // Gives the drawer time to slide before the key's position is read, since the key is its child
    // and moves with it.
    game.frames(120);
    EXPECT_TRUE(at("/Storehouse/Drawer").getComponent<Noct_Drawer>()->isOpen);

    // This position is in the world, while aimFrom adds (32, 0, 24) itself, so the offset is taken
    // off again in the call.
    const platform::Vector3 key = at("/Storehouse/Drawer/StoreKey").transform().position();
    aimFrom({-2.5f, 0, -1}, key - platform::Vector3{32, 0, 24});
    ASSERT_TRUE(aimsAt("/Storehouse/Drawer/StoreKey"));
    tap("E");
    game.frames(1);
    EXPECT_EQ(game.world().find("/Storehouse/Drawer/StoreKey"), nullptr) << "the key is in the inventory";
}

// Each locked or jammed door answers F on the message line and stays shut.
TEST_F(StorehouseHandTest, TheLockedStoreDoorAndTheNailedBackDoorRefuseF) {
    struct Case {
        const char* door;
        platform::Vector3 feet, aim;
        const char* answer;
    };
    // Both doors are tried in one loaded scene; their answers differ, so the second check cannot
    // pass on text left by the first door.
    for (const Case& c :
         {Case{"/Storehouse/StoreDoor", {0, 0, -0.6f}, {1, 1.2f, -0.6f}, "IT'S LOCKED, YOU NEED A KEY"},
          Case{"/Storehouse/BackDoor", {-3.1f, 0, 3}, {-3.1f, 1.2f, 4}, "IT'S JAMMED"}}) {
        SCOPED_TRACE(c.door);
        aimFrom(c.feet, c.aim);
        ASSERT_TRUE(aimsAt(c.door));
        EXPECT_EQ(hand->furnitureRaycasted, "NormalDoor");
        tap("F");
        EXPECT_EQ(message(), c.answer);
        EXPECT_FALSE(at(c.door).getComponent<Noct_NormalDoor>()->isOpen);
    }
}

TEST_F(StorehouseHandTest, TheFrontDoorIsADraggableDoor) {
    aimFrom({0, 0, -3}, {0, 1.15f, -4});
    ASSERT_TRUE(aimsAt("/Storehouse/FrontDoor"));
    EXPECT_EQ(hand->furnitureRaycasted, "DraggableDoor");
}

TEST_F(StorehouseHandTest, TheDeskLampSwitchesOffAndOnWithF) {
    auto& lamp = *at("/Storehouse/DeskLamp").getComponent<Noct_SwitchableLamp>();
    aimFrom({-3.2f, 0, -1.55f}, {-4.3f, 0.93f, -1.55f});
    ASSERT_TRUE(hand->OnTagLamp);
    EXPECT_EQ(hand->RaycastedLamp.get(), &at("/Storehouse/DeskLamp"));
    // Whichever state the scene gives the lamp will do: one tap must flip it and the next bring it
    // back.
    const bool was = lamp.isOn;
    tap("F");
    EXPECT_NE(lamp.isOn, was);
    tap("F");
    EXPECT_EQ(lamp.isOn, was);
}

TEST_F(StorehouseHandTest, TheRadioPlaysWithFAndIsNotRestartedWhilePlaying) {
    auto& radio = *at("/Storehouse/Radio").getComponent<Noct_PlayableAudio>();
    aimFrom({-3.4f, 0, -0.35f}, {-4.45f, 0.91f, -0.35f});
    ASSERT_TRUE(hand->OnTagPlayAudio);
    tap("F");
    ASSERT_TRUE(radio.isPlaying);
    // Read two frames after the press. A restart by the second tap would leave the clip about this
    // far in again, so only a clip that ran on gets clearly past it.
    const float played = radio.SourceAudio->time();
    game.frames(10);
    tap("F");
    EXPECT_GT(radio.SourceAudio->time(), played) << "the clip runs on instead of starting over";
}

TEST_F(StorehouseHandTest, TheNoteOpensAndClosesWithF) {
    aimFrom({-3.2f, 0, -0.5f}, {-3.9f, 0.84f, -0.5f});
    ASSERT_TRUE(hand->OnTagPaper);
    // Opening only has to make the alpha more than zero, while closing must have it at exactly
    // zero by the end of the tap.
    auto& panel = *at("/Canvas/NotePanel").getComponent<platform::CanvasGroup>();
    tap("F");
    EXPECT_TRUE(Noct_RaycastManager::ReadingPaper);
    EXPECT_GT(panel.alpha(), 0.0f) << "the note shows";
    game.frames(60);
    tap("F");
    EXPECT_FALSE(Noct_RaycastManager::ReadingPaper);
    EXPECT_EQ(panel.alpha(), 0.0f);
}

TEST_F(StorehouseHandTest, TheMonitorIsLookedThroughWithFAndLeftWithF) {
    aimFrom({0, 0, 2.6f}, {0, 1.12f, 3.6f});
    ASSERT_TRUE(hand->OnTagSecurityCam);
    tap("F");
    EXPECT_TRUE(Noct_RaycastManager::UsingSecurityCam);
    tap("F");
    EXPECT_FALSE(Noct_RaycastManager::UsingSecurityCam);
}

// The medikit shows its highlight material while aimed at; examining it turns it with the look and lets go
// of it when it is taken.
TEST_F(StorehouseHandTest, AnAimedMedikitIsHighlightedAndTurnsWhileExamined) {
    // Used only up to the E press, as a taken item need not stay in the scene.
    platform::GameObject& medikit = at("/Storehouse/Loot/Medikit");
    aimFrom({-2, 0, -2.4f}, {-2, 0.08f, -3.2f});
    ASSERT_TRUE(aimsAt("/Storehouse/Loot/Medikit"));
    EXPECT_TRUE(medikit.getComponent<Noct_WithEmission>()->rayed);
    auto& turn = *player->getComponent<Noct_ExamineRotation>();
    EXPECT_FALSE(turn.enabled()) << "disabled between examinations";
    tap("F");
    EXPECT_TRUE(turn.enabled());
    EXPECT_EQ(turn.target.get(), &medikit.transform());
    tap("E");
    EXPECT_FALSE(turn.enabled());
    EXPECT_EQ(turn.target.get(), nullptr);
}

}  // namespace
}  // namespace skraal::test
