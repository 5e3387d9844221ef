/*
 * Builds doors, drawers and planks on demand, already given a sound source, clips and a pose, for
 * tests that derive from the rig or use it directly. The constructor sets up the message line and
 * runs a frame; a test then builds its objects, runs another frame and acts on them. What a door
 * did is read back from its own fields, from the one-shots its source recorded and from the
 * message text. Doors and planks refer to each other, and those links are made in two steps: the
 * builder gives the door its planks, and jam then gives the planks their door.
 */
#pragma once
// Doors, drawers and barricades in an empty world, with a player that carries the message line they
// answer on, and ten-second clips so a sound played is still sounding when the test looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/Noct_DoorBarricade.h"
#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_UITextManager.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class DoorRig : public ::testing::Test {
  protected:
    DoorRig() {
        // The text object is made before the manager, so it already exists whenever the manager
        // first looks for it.
        messageText = &world().createObject("itemInteraction").addComponent<platform::Text>();
        world().createObject("Player").addComponent<Noct_UITextManager>();
        game.frames(1);
    }

    platform::World& world() { return game.world(); }
    std::string messageLine() const { return messageText->text; }

    // Clips are compared by address. The rig's five clips have the same contents, so nothing else
    // tells them apart.
    static bool played(const platform::AudioSource& source, const platform::AudioClip& clip) {
        for (const auto& shot : source.oneShots())
            if (shot.clip == &clip) return true;
        return false;
    }
    static bool silent(const platform::AudioSource& source) { return source.oneShots().empty(); }
    // Dereferences without a check, so the object must carry an AudioSource, as everything built
    // through withSource does.
    static platform::AudioSource& sourceOf(const platform::Behaviour& door) {
        return *door.getComponent<platform::AudioSource>();
    }

    // A door turning from (0, 0, 0) open to (0, -90, 0) in a second.
    Noct_NormalDoor& hingedDoor(SafeMode mode, std::vector<Noct_DoorBarricade*> barricades = {}) {
        auto& door = withSource("Door").addComponent<Noct_NormalDoor>();
        door.TypeOfSafe = mode;
        door.openRotation = {0, -90, 0};
        door.animationTime = 1;
        door.Open = &openClip;
        door.Close = &closeClip;
        door.Unlocked = &unlockedClip;
        for (auto* plank : barricades) door.Barricades.push_back(plank);
        return door;
    }
    // A drawer sliding from (0, 1, 0) out to (0, 1, 0.4) in half a second.
    Noct_Drawer& drawer(SafeMode mode) {
        platform::GameObject& object = withSource("Drawer");
        // The object has to start at the same place as closedPosition below, or the shut drawer
        // would stand away from its own closed pose.
        object.transform().setLocalPosition({0, 1, 0});
        auto& drawer = object.addComponent<Noct_Drawer>();
        drawer.TypeOfSafe = mode;
        drawer.closedPosition = {0, 1, 0};
        drawer.openPosition = {0, 1, 0.4f};
        drawer.animationTime = 0.5f;
        drawer.Open = &openClip;
        drawer.Close = &closeClip;
        drawer.Unlocked = &unlockedClip;
        return drawer;
    }
    Noct_DraggableDoor& draggableDoor(SafeMode mode, std::vector<Noct_DoorBarricade*> barricades = {}) {
        auto& door = withSource("DraggableDoor").addComponent<Noct_DraggableDoor>();
        door.TypeOfSafe = mode;
        door.Unlocked = &unlockedClip;
        for (auto* plank : barricades) door.Barricades.push_back(plank);
        return door;
    }
    // A standing plank held by a kinematic body, high above nothing.
    Noct_DoorBarricade& plank(int health, const std::string& name = "Plank") {
        platform::GameObject& object = withSource(name);
        // Planks stand one unit apart along z, at 0, 1, 2 and so on. Their boxes are 0.05 deep, so
        // neighbours do not touch.
        object.transform().setPosition({0, 50, static_cast<float>(planks_++)});
        object.addComponent<platform::Rigidbody>().setIsKinematic(true);
        object.addComponent<platform::BoxCollider>().setSize({1.2f, 0.2f, 0.05f});
        auto& barricade = object.addComponent<Noct_DoorBarricade>();
        barricade.health = health;
        barricade.destroySound = &breakClip;
        return barricade;
    }
    // Sets the link from plank to door. It comes after both are built, because the door's builder
    // already needs the planks. A test about planks breaking needs both links: the door's list and
    // this one.
    static void jam(std::vector<Noct_DoorBarricade*> planks, platform::GameObject& door) {
        for (auto* plank : planks) plank->jammingDoor = &door;
    }

    TestContext game;
    platform::Text* messageText = nullptr;
    // 10000 samples at 1000 a second make the ten seconds.
    platform::AudioClip openClip{1000, std::vector<float>(10000)};
    platform::AudioClip closeClip{1000, std::vector<float>(10000)};
    platform::AudioClip unlockedClip{1000, std::vector<float>(10000)};
    platform::AudioClip lockedClip{1000, std::vector<float>(10000)};
    platform::AudioClip breakClip{1000, std::vector<float>(10000)};

  private:
    // The source is added before the caller adds the door, drawer or plank component, so it is
    // there when that component starts. playOnAwake is off so that the source does not begin by
    // itself.
    platform::GameObject& withSource(const std::string& name) {
        platform::GameObject& object = world().createObject(name);
        object.addComponent<platform::AudioSource>().playOnAwake = false;
        return object;
    }
    int planks_ = 0;
};

}  // namespace skraal::test
