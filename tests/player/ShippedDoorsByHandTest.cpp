// Every door and drawer of the shipped scenes, worked by the player's hand as a player works it: an open
// one opens, a locked or jammed one says so and stays shut, and opens once its key has turned or its last
// barricade has broken.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "inventory/DoorInteraction.h"
#include "inventory/Noct_DoorBarricade.h"
#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_UITextManager.h"
#include "platform/World.h"
#include "platform/physics/HingeJoint.h"
#include "platform/ui/Text.h"
#include "tests/player/HandRig.h"
#include "tests/player/ShippedHand.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

struct ShippedDoor {
    const char* name;
    const char* scene;
    const char* path;
    // Where the player stands and the point of the door the eyes are turned at, in the world.
    platform::Vector3 feet, aim;
    SafeMode shipped;
};

void PrintTo(const ShippedDoor& door, std::ostream* out) {
    *out << door.scene << " " << door.path;
}

const ShippedDoor kDoors[] = {
    {"StorehouseFrontDoor",
     "GamePlay",
     "/Storehouse/FrontDoor",
     {32, 0, 18.94f},
     {32, 1.15f, 20},
     SafeMode::Open},
    {"StorehouseDeskDrawer",
     "GamePlay",
     "/Storehouse/Drawer",
     {29.5f, 0, 23},
     {28.51f, 0.62f, 23},
     SafeMode::Open},
    {"StorehouseStoreDoor",
     "GamePlay",
     "/Storehouse/StoreDoor",
     {32, 0, 24},
     {33, 1.2f, 24},
     SafeMode::Locked},
    {"StorehouseBackDoor",
     "GamePlay",
     "/Storehouse/BackDoor",
     {29.5f, 0, 27},
     {29.5f, 1.2f, 28},
     SafeMode::Jammed},
    {"ArenaShedDoor",
     "ZombieArena",
     "/Jammed Door/ShedDoor",
     {5, 0, 12.2f},
     {5, 1.15f, 13.5f},
     SafeMode::Jammed},
};

class ShippedDoorsByHandTest : public ::testing::TestWithParam<ShippedDoor> {
  protected:
    ShippedDoorsByHandTest() { resetBusyFlags(); }
    ~ShippedDoorsByHandTest() override { resetBusyFlags(); }

    void load(const std::string& scene) {
        game.context().scenes().loadNow(scene);
        game.frames(1);
        player = game.world().find("/Player");
    }
    platform::GameObject& door() {
        platform::GameObject* object = game.world().find(GetParam().path);
        if (!object) throw std::runtime_error(std::string("nothing at ") + GetParam().path);
        return *object;
    }
    SafeMode lockState() {
        if (auto* draggable = door().getComponent<Noct_DraggableDoor>()) return draggable->TypeOfSafe;
        return door().getComponent<OpenableFurniture>()->TypeOfSafe;
    }
    bool opened() {
        if (auto* draggable = door().getComponent<Noct_DraggableDoor>())
            return std::fabs(draggable->getComponent<platform::HingeJoint>()->angle()) >=
                   Noct_DraggableDoor::kOpenedAngle;
        return door().getComponent<OpenableFurniture>()->isOpen;
    }
    std::string message() { return player->getComponent<Noct_UITextManager>()->mainText->text; }

    // F: tapped at a hinged door or drawer, held for a second at a draggable door, then let go.
    void workByHand() {
        const ShippedDoor& c = GetParam();
        aimFrom(game, *player, c.feet, c.aim);
        ASSERT_EQ(player->getComponentInChildren<Noct_RaycastManager>()->raycasted_obj.get(), &door())
            << "the eyes meet the door";
        game.context().input().setButton("Interact", true);
        game.frames(door().getComponent<Noct_DraggableDoor>() ? 60 : 1);
        game.context().input().setButton("Interact", false);
        // A swing or slide takes its animation time.
        game.frames(90);
    }
    // What frees it: the key turned in a locked one, every barricade of a jammed one broken.
    void free() {
        door().sendMessage("UnlockDoor");
        for (auto* plank : game.world().findObjectsOfType<Noct_DoorBarricade>())
            if (plank->jammingDoor.get() == &door()) plank->ApplyDamage(plank->health);
        game.frames(2);
    }

    TestContext game;
    platform::GameObject* player = nullptr;
};

TEST_P(ShippedDoorsByHandTest, OpensByHandOrSaysWhyNot) {
    const ShippedDoor& c = GetParam();
    load(c.scene);
    ASSERT_EQ(lockState(), c.shipped);
    workByHand();
    if (c.shipped == SafeMode::Open) {
        EXPECT_TRUE(opened());
        EXPECT_TRUE(game.log().contains(door().name() + " opened"));
        return;
    }
    EXPECT_FALSE(opened());
    EXPECT_EQ(message(), c.shipped == SafeMode::Locked ? DoorInteraction::kLocked : DoorInteraction::kJammed);
    free();
    ASSERT_EQ(lockState(), SafeMode::Open);
    workByHand();
    EXPECT_TRUE(opened()) << "freed, it opens by hand";
}

INSTANTIATE_TEST_SUITE_P(EveryShippedDoor, ShippedDoorsByHandTest, ::testing::ValuesIn(kDoors),
                         [](const auto& each) { return std::string(each.param.name); });

// The table above holds every door and drawer those scenes ship, so a new one is worked too.
TEST(ShippedDoorsByHand, TheTableHoldsEveryDoorAndDrawerOfItsScenes) {
    std::set<std::string> scenes;
    for (const ShippedDoor& c : kDoors) scenes.insert(c.scene);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        TestContext game;
        game.context().scenes().loadNow(scene);
        game.frames(1);
        for (platform::GameObject* object : game.world().objects()) {
            if (!object->getComponent<OpenableFurniture>() && !object->getComponent<Noct_DraggableDoor>())
                continue;
            bool listed = false;
            for (const ShippedDoor& c : kDoors)
                listed = listed || (c.scene == scene && game.world().find(c.path) == object);
            EXPECT_TRUE(listed) << object->name() << " is not in the table";
        }
    }
}

}  // namespace
}  // namespace skraal::test
