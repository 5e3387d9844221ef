#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "level/ActObject.h"
#include "level/DropBehaviour.h"
#include "level/PickedItemList.h"
#include "level/UIController.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/Noct_MouseLook.h"
#include "player/Noct_RaycastManager.h"
#include "tests/player/HandRig.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The night island's fuel stage as it ships: two cans and a hose fill the tank on the beach, the tank fills
// the gallon, the gallon fuels the boat. The player is carried to each place and looks down at it.
class IslandFuelRunTest : public ::testing::Test {
  protected:
    IslandFuelRunTest() {
        resetBusyFlags();
        game.context().scenes().loadNow("GamePlay");
        platform::World& world = game.world();
        platform::GameObject& canvas = *world.find("/Canvas");
        world.instantiate(*game.context().assets().prototype("InteractionHUD"), &canvas.transform());
        world.find("/Level")->getComponent<UIController>()->picked =
            world.find("/Canvas/InteractionHUD/PickedItems")->getComponent<Skraal::PickedItemList>();
        gallon = &inactive("/Levels", "Level0/FuelGallon");
        slot = &inactive("/Boat", "Part0");
        game.frames(1);
        player = world.find("/Player");
        hand = player->getComponentInChildren<Noct_RaycastManager>();
    }
    ~IslandFuelRunTest() override {
        // The act records are shared for the whole run.
        for (auto* act : game.world().findObjectsOfType<Skraal::ActObject>(true)) act->resetToDefault();
        resetBusyFlags();
    }
    // An object of the scene by its root and its path below, active or not.
    platform::GameObject& inactive(const std::string& root, const std::string& path) {
        for (platform::GameObject* o : game.world().rootObjects())
            if ("/" + o->name() == root)
                if (platform::Transform* found = o->transform().find(path)) return found->gameObject();
        throw std::runtime_error("no object " + root + "/" + path);
    }
    // Stands the player at the feet position, turned by yaw and looking down by pitch (degrees).
    void standAt(platform::Vector3 feet, float yaw, float pitch) {
        player->transform().setPosition(feet + platform::Vector3{0, 0.95f, 0});
        player->getComponent<Noct_MouseLook>()->rotationX = yaw;
        player->transform()
            .find("CameraPivot/MouseLook")
            ->gameObject()
            .getComponent<Noct_MouseLook>()
            ->rotationY = pitch;
        game.world().physics().syncTransforms();
        // The drop onto the spot dips the view (the landing bob); it is back level after this.
        game.frames(60);
    }
    void press(const std::string& button) {
        game.context().input().setButton(button, true);
        game.frames(1);
        game.context().input().setButton(button, false);
        game.frames(1);
    }
    bool logged(const std::string& text) {
        for (const auto& record : game.log().records())
            if (record.text == text) return true;
        return false;
    }

    // On the beach path west of the boat, facing west and looking down at what lies at z.
    void lookAtBeach(float z) { standAt({1.0f, 0, z}, -90, -45); }
    void pressDrop() {
        platform::GameObject* drop = game.world().find("/Canvas/InteractionHUD/btnDrop");
        ASSERT_NE(drop, nullptr) << "the drop button is offered";
        drop->getComponent<Skraal::DropBehaviour>()->btnDropPressed();
        game.frames(1);
    }

    TestContext game;
    platform::GameObject* player = nullptr;
    platform::GameObject* gallon = nullptr;
    platform::GameObject* slot = nullptr;
    Noct_RaycastManager* hand = nullptr;
};

TEST_F(IslandFuelRunTest, TwoCansAndTheHoseFillTheGallonThatFuelsTheBoatAndCompletesTheFirstStage) {
    ASSERT_TRUE(gallon->activeInHierarchy()) << "stage 0 is on";
    lookAtBeach(-61.2f);
    ASSERT_TRUE(hand->OnTagWeapon) << "the first can is before the eyes";
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), "FUEL_GALLON");
    EXPECT_TRUE(game.world().find("/Canvas/InteractionHUD/PickedItems/Icon6")) << "its icon shows";
    lookAtBeach(-59.6f);  // the tank
    pressDrop();
    EXPECT_EQ(hand->task, 1);

    lookAtBeach(-58.8f);
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), "PIPE");
    lookAtBeach(-58.0f);  // the tank's valve
    pressDrop();
    EXPECT_EQ(hand->task, 2);

    lookAtBeach(-57.2f);
    press("Submit");
    lookAtBeach(-59.6f);
    pressDrop();
    EXPECT_EQ(hand->task, 0);
    EXPECT_TRUE(logged("event called"));
    EXPECT_FALSE(gallon->getComponent<platform::Collider>()->enabled())
        << "not before the tank has filled it";
    game.frames(250);
    EXPECT_TRUE(logged("Filling Completed "));

    lookAtBeach(-56.4f);
    ASSERT_TRUE(hand->OnTagWeapon) << "the filled gallon can be taken";
    press("Submit");
    EXPECT_TRUE(logged("Inventory: FUEL GALLON added"));
    EXPECT_EQ(UserData::_Instance().getPickItem(), "FUEL_GALLON");

    standAt({4.2f, 0, -60.4f}, 90, -25);
    game.frames(1);
    pressDrop();
    EXPECT_TRUE(logged("ObjectNames ==> FUEL caller ==> Camera"));
    EXPECT_EQ(GameManager::instance().getLevelComplete(), 1);
    EXPECT_EQ(GameManager::instance().getSelectedLevel(), 1);
    EXPECT_EQ(UserData::_Instance().getPickItem(), "NONE");
    EXPECT_EQ(slot->getComponent<Skraal::ActObject>()->property->state, Skraal::StateEnum::COMPLETE);
    EXPECT_TRUE(inactive("/Levels", "Level1").activeSelf()) << "the next stage is on";
}

}  // namespace
}  // namespace skraal::test
