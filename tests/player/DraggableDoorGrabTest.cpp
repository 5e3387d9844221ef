#include <gtest/gtest.h>

#include <vector>

#include "inventory/DoorInteraction.h"
#include "inventory/Noct_DraggableDoor.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/physics/Rigidbody.h"
#include "tests/player/HandRig.h"

namespace skraal::test {
namespace {

// A door standing on the floor before the player, aimed at as a draggable door.
class DraggableDoorGrabTest : public HandRig {
  protected:
    DraggableDoorGrabTest() {
        door = &box("Door", {0, 1, 1.0f}, {0.8f, 2, 0.2f}, "Door");
        body = &door->addComponent<platform::Rigidbody>();
        body->setFreezeRotation(true);
        draggable = &door->addComponent<Noct_DraggableDoor>();
        hand->DoorGrab.DoorDistance = 1.5f;
        hand->DoorGrab.DoorMaxGrab = 3;
        hand->furnitureRaycasted = "DraggableDoor";
        step(5);
    }
    // Frames of one physics step each, so every press meets a step.
    void step(int frames) { game.frames(frames, 0.02f); }
    void pressInteract() {
        input().setButton("Interact", true);
        step(1);
        input().setButton("Interact", false);
    }
    platform::GameObject* door = nullptr;
    platform::Rigidbody* body = nullptr;
    Noct_DraggableDoor* draggable = nullptr;
};

TEST_F(DraggableDoorGrabTest, TheFirstPressAfterADropOnlyArmsTheGrabAndTheNextGrabs) {
    pressInteract();
    EXPECT_FALSE(hand->isObjectHeld) << "the first press arms";
    EXPECT_TRUE(hand->tryPickupObject);
    step(1);
    EXPECT_TRUE(hand->tryPickupObject) << "armed until a drop";

    pressInteract();
    EXPECT_TRUE(hand->isObjectHeld) << "the next press grabs";
    EXPECT_EQ(hand->objectHeld.get(), door);
    EXPECT_FALSE(body->freezeRotation()) << "the held door swings";
    EXPECT_EQ(hand->distance, 1.5f);
    EXPECT_EQ(hand->maxDistanceGrab, 3.0f);

    step(1);
    EXPECT_FALSE(hand->isObjectHeld) << "a step without the press lets go";
    EXPECT_FALSE(hand->tryPickupObject);
    EXPECT_EQ(hand->objectHeld.get(), nullptr);

    pressInteract();
    EXPECT_FALSE(hand->isObjectHeld) << "after the drop the press only arms again";
    EXPECT_TRUE(hand->tryPickupObject);
}

TEST_F(DraggableDoorGrabTest, AFrameOfTwoStepsGrabsThenPullsTheDoorTowardsTheHeldPoint) {
    pressInteract();
    step(1);
    const float before = door->transform().position().z;
    input().setButton("Interact", true);
    game.frames(1, 0.05f);
    input().setButton("Interact", false);
    EXPECT_TRUE(hand->isObjectHeld) << "the second step holds it";
    EXPECT_GT(door->transform().position().z, before) << "pulled towards the point 1.5 ahead of the eyes";
}

// A player holds "Interact" and the game runs at 60 frames a second: one frame in six has no physics step,
// and the rest have one each.
TEST_F(DraggableDoorGrabTest, HeldInteractKeepsTheDoorInHandAndPullsItUntilLetGo) {
    const float before = door->transform().position().z;
    input().setButton("Interact", true);
    game.frames(30);
    EXPECT_TRUE(hand->isObjectHeld) << "held for as long as the button is";
    EXPECT_GT(door->transform().position().z, before + 0.2f)
        << "pulled towards the point 1.5 ahead of the eyes";
    input().setButton("Interact", false);
    game.frames(2);
    EXPECT_FALSE(hand->isObjectHeld) << "let go with the button";
    EXPECT_EQ(hand->objectHeld.get(), nullptr);
}

// A press that starts in a frame without a physics step is seen by the next frame's step.
TEST_F(DraggableDoorGrabTest, AHoldStartedInAFrameWithoutAStepStillGrabs) {
    input().setButton("Interact", true);
    game.frames(1, 0.005f);
    game.frames(3, 0.02f);
    EXPECT_TRUE(hand->isObjectHeld);
}

// Holding the button at a locked door answers once, not at every physics step; the next hold answers
// again.
TEST_F(DraggableDoorGrabTest, ALockedDoorAnswersEachHoldOnce) {
    platform::AudioClip locked{1000, std::vector<float>(10000)};
    hand->DoorGrab.Locked = &locked;
    auto& source = door->addComponent<platform::AudioSource>();
    draggable->aSource = &source;
    draggable->TypeOfSafe = SafeMode::Locked;
    step(1);
    input().setButton("Interact", true);
    game.frames(60);
    EXPECT_EQ(messageLine(), DoorInteraction::kLocked);
    EXPECT_EQ(source.oneShots().size(), 1u) << "the locked sound once for the whole hold";
    input().setButton("Interact", false);
    step(1);
    input().setButton("Interact", true);
    game.frames(10);
    EXPECT_EQ(source.oneShots().size(), 2u) << "and again at the next hold";
    EXPECT_FALSE(hand->isObjectHeld);
}

// A locked or jammed door stays where it is and says why on the message line.
TEST_F(DraggableDoorGrabTest, ALockedOrJammedDoorIsNotGrabbed) {
    for (auto [safe, answer] : {std::pair{SafeMode::Locked, DoorInteraction::kLocked},
                                std::pair{SafeMode::Jammed, DoorInteraction::kJammed}}) {
        draggable->TypeOfSafe = safe;
        // A plank still nailed across keeps a jammed door jammed.
        draggable->barricadesValue = 1;
        pressInteract();
        step(1);
        pressInteract();
        step(1);
        EXPECT_FALSE(hand->isObjectHeld) << answer;
        EXPECT_EQ(messageLine(), answer);
    }
}

TEST_F(DraggableDoorGrabTest, OnlyADoorIsGrabbed) {
    door->setTag("Untagged");
    pressInteract();
    pressInteract();
    EXPECT_FALSE(hand->isObjectHeld);
}

TEST_F(DraggableDoorGrabTest, NothingIsGrabbedWhileTheHandAimsAtNoDraggableDoor) {
    hand->furnitureRaycasted = "NormalDoor";
    pressInteract();
    pressInteract();
    EXPECT_FALSE(hand->isObjectHeld);
    EXPECT_FALSE(hand->tryPickupObject);
}

}  // namespace
}  // namespace skraal::test
