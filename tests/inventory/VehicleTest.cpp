// E at the vehicle puts the player in it and E again back out at spawnPlayer, wherever the player got in.
#include "inventory/Noct_VehicleManager.h"
#include "inventory/VehicleRouteDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class VehicleTest : public InventoryRig {
  protected:
    VehicleTest() {
        // The truck's solid box covers x from 5 to 7, while the trigger volume around it covers 3
        // to 9. The tests walk to x = 4.2, which is inside the volume but clear of the body.
        truck = &world().createObject("Truck");
        truck->transform().setPosition({6, 0.8f, 0});
        body = &truck->addComponent<platform::Rigidbody>();
        body->setIsKinematic(true);
        truck->addComponent<platform::BoxCollider>().setSize({2, 1.4f, 4});

        truckCamera = &world().createObject("TruckCamera", &truck->transform());
        truckCamera->addComponent<platform::Camera>();
        platform::GameObject& engine = world().createObject("Engine", &truck->transform());
        driver = &engine.addComponent<VehicleRouteDriver>();
        driver->vehicle = body;
        // The driver starts switched off, so the truck stands still until getting in enables it.
        driver->setEnabled(false);
        platform::GameObject& finish = world().createObject("Finish");
        finish.transform().setPosition({6, 0, -20});
        driver->route = {&finish.transform()};
        spawn = &world().createObject("Spawn", &truck->transform());
        // Relative to the truck, so the point moves along while driving. At the start it lies at x
        // = 3.5, inside the trigger volume.
        spawn->transform().setLocalPosition({-2.5f, 0.2f, 0});

        platform::GameObject& volume = world().createObject("DriverDoor", &truck->transform());
        volume.addComponent<platform::BoxCollider>().setSize({6, 2, 5});
        volume.getComponent<platform::BoxCollider>()->setIsTrigger(true);
        vehicle = &volume.addComponent<Noct_VehicleManager>();
        vehicle->UsedObjects = {truckCamera};
        vehicle->UsedScripts = {driver};
        vehicle->spawnPlayer = &spawn->transform();
        // The references are assigned before this frame, in which the vehicle finds the player and
        // canvas and switches its camera off.
        game.frames(1);
    }

    // Takes two frames: the key has to be seen down before letting go counts as a release.
    void releaseE() {
        input().setKey("E", true);
        game.frames(1);
        input().setKey("E", false);
        game.frames(1);
    }
    // The player is set down rather than walked; the frames after it let the trigger volume notice
    // the entry.
    void walkInto(platform::Vector3 where) {
        player->transform().setPosition(where);
        game.frames(5);
    }

    platform::GameObject* truck = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::GameObject* truckCamera = nullptr;
    platform::GameObject* spawn = nullptr;
    VehicleRouteDriver* driver = nullptr;
    Noct_VehicleManager* vehicle = nullptr;
};

TEST_F(VehicleTest, OnFootTheVehicleShowsNothingOfItsOwn) {
    // The fixture left the camera active, so it is the vehicle that switched it off.
    EXPECT_FALSE(truckCamera->activeSelf());
    EXPECT_EQ(vehicle->Player.get(), player);
    EXPECT_EQ(vehicle->Canvas.get(), canvas);
    releaseE();
    EXPECT_FALSE(vehicle->onCar) << "E away from the vehicle does nothing";
}

TEST_F(VehicleTest, EInTheVolumeGetsInAndEAgainGetsOutAtTheSpawnPoint) {
    // z = 1.5 differs from the spawn point's z, so the check after getting out can tell that point
    // from the place of entry.
    walkInto({4.2f, 0.95f, 1.5f});
    EXPECT_TRUE(vehicle->OnTrigger);
    releaseE();
    EXPECT_TRUE(vehicle->onCar);
    // Getting in clears this and switches the volume off, so the next E means getting out.
    EXPECT_FALSE(vehicle->OnTrigger);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(canvas->activeSelf()) << "the HUD hides while driving";
    EXPECT_TRUE(truckCamera->activeSelf());
    EXPECT_TRUE(driver->enabled());
    EXPECT_FALSE(vehicle->getComponent<platform::BoxCollider>()->enabled());

    game.frames(60);
    EXPECT_TRUE(vehicle->onCar) << "getting in is not also getting out";
    EXPECT_LT(truck->transform().position().z, -4) << "it drives along its route";

    releaseE();
    EXPECT_FALSE(vehicle->onCar);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(truckCamera->activeSelf());
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(vehicle->getComponent<platform::BoxCollider>()->enabled());
    const platform::Vector3 out = player->transform().position();
    EXPECT_NEAR(out.x, spawn->transform().position().x, 0.05f);
    EXPECT_NEAR(out.z, spawn->transform().position().z, 0.05f) << "at the spawn point, not where it got in";
    // With the driver disabled nothing moves the truck, so the later position must be exactly
    // equal, with no tolerance.
    const float parked = truck->transform().position().z;
    game.frames(30);
    EXPECT_EQ(truck->transform().position().z, parked) << "it stops once left";
}

TEST_F(VehicleTest, TheDriverStopsAtTheEndOfItsRoute) {
    walkInto({4.2f, 0.95f, 0});
    releaseE();
    game.frames(400);
    EXPECT_NEAR(truck->transform().position().z, -20, 1e-3f);
    // The route has one point, at index 0; an index of 1 means that no point is left to drive to.
    EXPECT_EQ(driver->nextPoint, 1);
}

TEST_F(VehicleTest, BackOnFootThePlayerCanGetInAgain) {
    walkInto({4.2f, 0.95f, 0});
    releaseE();
    // The second release gets the player out again at once.
    releaseE();
    // The volume is switched on again with the player already standing in it, and these frames let
    // it report that as a new entry. Without OnTrigger the next E would do nothing.
    game.frames(5);
    EXPECT_TRUE(vehicle->OnTrigger) << "the spawn point is in reach of the vehicle";
    releaseE();
    EXPECT_TRUE(vehicle->onCar);
}

}  // namespace
}  // namespace skraal::test
