// The storehouse and the drivable truck of the night island as the game ships them.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/InputBindings.h"
#include "inventory/Noct_DoorBarricade.h"
#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_SecurityMonitor.h"
#include "inventory/Noct_VehicleManager.h"
#include "platform/Input.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class StorehouseTest : public ::testing::Test {
  protected:
    // The tests work on the scene as loaded, and one frame runs before the player is looked up.
    // Each test gets its own fixture and so its own fresh scene, which lets it break planks or
    // drive off without disturbing the others.
    StorehouseTest() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
        player = game.world().find("Player");
    }
    template <class T>
    T& at(const std::string& path) {
        platform::GameObject* object = game.world().find(path);
        // A path that is not in the scene fails the test with its name in the message, instead of
        // following a null pointer. The object found must carry a T.
        if (!object) throw std::runtime_error("nothing at " + path);
        return *object->getComponent<T>();
    }
    // The button is down for one frame and up for the next, so each call counts as a new press and
    // costs two frames.
    void press(const std::string& button) {
        game.context().input().setButton(button, true);
        game.frames(1);
        game.context().input().setButton(button, false);
        game.frames(1);
    }
    // The key must be seen down in one frame before its release can be noticed in the next.
    void releaseE() {
        game.context().input().setKey("E", true);
        game.frames(1);
        game.context().input().setKey("E", false);
        game.frames(1);
    }
    // Local to the storehouse, which stands unturned at (32, 0, 24).
    void standAt(platform::Vector3 local) {
        // For example, the local point (-2.5, 0.98, 3) becomes (29.5, 0.98, 27) in the world. The
        // frames after it let the player settle there.
        player->transform().setPosition(local + platform::Vector3{32, 0, 24});
        game.frames(10);
    }

    TestContext game;
    platform::GameObject* player = nullptr;
};

TEST_F(StorehouseTest, TheKeyInTheDeskDrawerOpensTheStoreRoom) {
    auto& drawer = at<Noct_Drawer>("/Storehouse/Drawer");
    auto& key = at<Noct_InventoryItem>("/Storehouse/Drawer/StoreKey");
    auto& storeDoor = at<Noct_NormalDoor>("/Storehouse/StoreDoor");
    EXPECT_EQ(key.itemType, ItemType::Key);
    EXPECT_EQ(key.TargetObject.get(), &storeDoor.gameObject());
    EXPECT_EQ(storeDoor.TypeOfSafe, SafeMode::Locked);

    // The position is copied before the drawer moves; the key's transform is read afresh
    // afterwards. The key sits below the drawer in the hierarchy and is carried along by it.
    const platform::Vector3 shut = key.transform().position();
    drawer.PerformAction();
    game.frames(40);
    EXPECT_GT(key.transform().position().x - shut.x, 0.35f) << "the key comes out with the drawer";
}

TEST_F(StorehouseTest, TheFrontDoorSwingsInOnItsHingeWhenPushed) {
    auto& door = at<Noct_DraggableDoor>("/Storehouse/FrontDoor");
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Open);
    auto* body = door.getComponent<platform::Rigidbody>();
    auto* hinge = door.getComponent<platform::HingeJoint>();
    // The door gets half a minute's worth of no pushing in frames, 30 of them, so that an angle
    // near 0 means it rests shut by itself.
    game.frames(30);
    EXPECT_NEAR(hinge->angle(), 0, 1) << "it hangs shut";
    // In the door's local space its width runs from -0.5 to 0.5, so this is the edge the door
    // hangs on.
    const platform::Vector3 hingeEdge = door.transform().transformPoint({-0.5f, 0, 0});
    const platform::Vector3 inside = hingeEdge + platform::Vector3{0.2f, 0, 0.5f};
    for (int i = 0; i < 40; ++i) {
        // The velocity is ten times the remaining gap, so at 0.02 s a step an unhindered body
        // would close a fifth of it each time. The push weakens near the target instead of
        // overshooting, and the hinge turns it into a swing.
        body->setVelocity((inside - body->position()) * 10);
        game.frames(1, 0.02f);
    }
    EXPECT_LT(hinge->angle(), -20) << "it swings into the house";
    // The hinged edge has hardly moved, so the door turned about its joint and was not dragged off
    // it.
    EXPECT_LT((door.transform().transformPoint({-0.5f, 0, 0}) - hingeEdge).magnitude(), 0.03f);
}

TEST_F(StorehouseTest, TheDebugButtonBreaksThePlankBeforeTheEyesAndTheLastPlankFreesTheBackDoor) {
    // The presses below name the button directly and would work without any key, so the default
    // binding is checked separately.
    bool bound = false;
    const engine::InputBindings defaults = engine::InputBindings::defaults();
    for (const auto& binding : defaults.entries())
        bound = bound || (binding.input == "key:B" && binding.name == "DebugHit" &&
                          binding.target == engine::InputBinding::Target::Button);
    EXPECT_TRUE(bound) << "B is the debug hit";
    auto& backDoor = at<Noct_NormalDoor>("/Storehouse/BackDoor");
    auto& high = at<Noct_DoorBarricade>("/Storehouse/BackPlankHigh");
    auto& low = at<Noct_DoorBarricade>("/Storehouse/BackPlankLow");
    EXPECT_EQ(backDoor.TypeOfSafe, SafeMode::Jammed);
    EXPECT_EQ(backDoor.barricadesValue, 2);

    standAt({-2.5f, 0.98f, 3.0f});
    // Each press takes 5 from the plank in front of the player, leaving 5 and then 0.
    press("DebugHit");
    EXPECT_EQ(high.health, 5);
    EXPECT_EQ(low.health, 10) << "only the plank looked at";
    press("DebugHit");
    EXPECT_EQ(high.health, 0);
    // One of the two planks still stands, so the door must stay jammed.
    EXPECT_EQ(backDoor.TypeOfSafe, SafeMode::Jammed);
    // The low plank is broken by a direct call, since the player is not looking at it. The door is
    // checked after one more frame.
    low.ApplyDamage(10);
    game.frames(1);
    EXPECT_EQ(backDoor.TypeOfSafe, SafeMode::Open);
}

TEST_F(StorehouseTest, ThePlayerDrivesTheTruckAlongItsRouteAndGetsOutBesideIt) {
    platform::GameObject* truck = game.world().find("/Truck");
    auto& vehicle = at<Noct_VehicleManager>("/Truck/DriverDoor");
    player->transform().setPosition({47.5f, 0.98f, 40});
    game.frames(5);
    // Without the player inside the volume E would do nothing, so the test stops here if the entry
    // was not noticed.
    ASSERT_TRUE(vehicle.OnTrigger);
    releaseE();
    ASSERT_TRUE(vehicle.onCar);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(game.world().find("/Truck/TruckCamera"));
    game.frames(120);
    EXPECT_LT(truck->transform().position().z, 30) << "south along its route";
    // The route runs straight along z, so any drift in x would mean that the truck left it.
    EXPECT_NEAR(truck->transform().position().x, 50, 1e-3f);
    releaseE();
    ASSERT_TRUE(player->activeSelf());
    // The spawn point is a child of the truck and has travelled with it, so it is read after
    // getting out. Height is not compared.
    const platform::Vector3 spawn = game.world().find("/Truck/Spawn")->transform().position();
    EXPECT_NEAR(player->transform().position().x, spawn.x, 0.05f);
    EXPECT_NEAR(player->transform().position().z, spawn.z, 0.05f);
}

TEST_F(StorehouseTest, TheMonitorShowsACameraThatKeepsTheBoatInViewThroughItsSweep) {
    auto& monitor = at<Noct_SecurityMonitor>("/Storehouse/Monitor");
    ASSERT_TRUE(monitor.CameraObj);
    EXPECT_FALSE(monitor.CameraObj->activeSelf());
    monitor.StartCam();
    EXPECT_TRUE(monitor.CameraObj->activeSelf());
    monitor.EndCam();
    EXPECT_FALSE(monitor.CameraObj->activeSelf());

    const platform::Transform& lens = monitor.CameraObj->transform();
    const platform::Vector3 boat = game.world().find("/Boat/Hull")->transform().position();
    // Angles lie between 0 and 180 degrees, so the first frame replaces both starting values. The
    // view is switched off again during this loop, and still the lens has to turn: the sweep does
    // not depend on somebody watching.
    float nearest = 180, farthest = 0;
    for (int i = 0; i < 400; ++i) {
        game.frames(1);
        const float off = platform::Vector3::angle(lens.forward(), boat - lens.position());
        nearest = std::min(nearest, off);
        farthest = std::max(farthest, off);
    }
    EXPECT_LT(farthest, 25) << "the boat stays in the view";
    // A camera that never moved would pass the check above; the spread of more than 3 degrees
    // rules that out.
    EXPECT_GT(farthest - nearest, 3) << "and the view sweeps";
}

}  // namespace
}  // namespace skraal::test
