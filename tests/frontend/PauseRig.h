/*
 * Sets up the pause menu with everything it takes over, and lets tests press buttons and read the
 * outcome as one value. The constructor builds floor, player, canvas and menu in that order and
 * then runs frames until the player has landed, so each test starts from a player at rest. The
 * pointers it fills belong to objects of the world inside the game member and hold only as long as
 * that world keeps them. The busy flags are static and shared by all tests in the process, which
 * is why the destructor resets them.
 */
#pragma once
// The pause menu of content/templates/PauseMenu.json on a canvas beside a HUD, with the player template
// standing on a floor and carrying what the menu freezes: the raycaster with its busy flags, the squint
// zoom, the blur of the view, the holster with a pistol and the inventory panel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/Noct_PauseManager.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Canvas.h"
#include "player/FirstPersonController.h"
#include "player/Noct_RaycastManager.h"
#include "tests/support/BusyFlags.h"
#include "tests/support/TakenOver.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {

class PauseRig : public ::testing::Test {
  protected:
    PauseRig() {
        platform::GameObject& floor = world().createObject("Floor");
        // With a height of 1 and its centre at -0.5, the top of the floor lies at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<platform::BoxCollider>().setSize({40, 1, 40});
        spawnPlayer();
        canvas = &world().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        hud = &world().createObject("Hud", &canvas->transform());
        inventoryObject = &world().instantiate(*prototype("InventoryUI"), &canvas->transform());
        menuObject = &world().instantiate(*prototype("PauseMenu"), &canvas->transform());
        // The menu hides just what is listed here, so the HUD has to exist before this line.
        pause().ToDisableGUI = {hud};
        auto* mover = player->getComponent<platform::CharacterController>();
        // Stops as soon as the player touches the floor and gives up after 300 frames without
        // failing. The 60 frames after it let the landing settle before a test starts.
        for (int i = 0; i < 300 && !mover->isGrounded(); ++i) game.frames(1);
        game.frames(60);
    }
    ~PauseRig() override { resetBusyFlags(); }

    platform::World& world() { return game.world(); }
    platform::Input& input() { return game.context().input(); }
    Noct_PauseManager& pause() { return *menuObject->getComponent<Noct_PauseManager>(); }
    platform::GameObject& menuPart(const std::string& path) {
        platform::Transform* found = menuObject->transform().find(path);
        if (!found) throw std::runtime_error("no pause menu part " + path);
        return found->gameObject();
    }
    bool menuShown() { return menuPart("Menu").activeSelf(); }
    // The raycaster holds an object up before the eyes.
    void examine() {
        // The flag alone would leave the raycaster with no object to put down when the examination
        // ends, so both are set together.
        raycaster->pickedObject = &world().createObject("Bottle");
        Noct_RaycastManager::ExaminingObject = true;
    }

    // One frame with the button pressed, one with it released.
    void press(const std::string& button) {
        input().setButton(button, true);
        game.frames(1);
        // Without the released frame a second call would find the button still down, and no new
        // press would be seen. A test that needs the state after exactly one frame sets the button
        // itself.
        input().setButton(button, false);
        game.frames(1);
    }

    // The parts of the player the menu takes over while it is open.
    TakenOver frozen() {
        // Gathers menu, paused flag and player parts into one value, so a single comparison with
        // kAll or kNone also catches a part that was left behind.
        return takenOver(menuShown(), Noct_PauseManager::GamePaused, *player, *blur, *raycaster, *hud);
    }
    static constexpr TakenOver kAll = TakenOver::everything();
    static constexpr TakenOver kNone = TakenOver::nothing();

    // Declared before the pointers and built before the constructor body, which already needs its
    // world.
    TestContext game;
    platform::GameObject* player = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* hud = nullptr;
    platform::GameObject* inventoryObject = nullptr;
    platform::GameObject* menuObject = nullptr;
    platform::GameObject* pistol = nullptr;
    Noct_WeaponsManager* holster = nullptr;
    Noct_MouseZoom* zoom = nullptr;
    platform::BlurEffect* blur = nullptr;
    Noct_RaycastManager* raycaster = nullptr;

  private:
    platform::GameObject* prototype(const std::string& name) {
        // Checked here so that a missing template is reported by name and not as a null
        // dereference in the constructor.
        platform::GameObject* found = game.context().assets().prototype(name);
        if (!found) throw std::runtime_error("no template " + name);
        return found;
    }
    void spawnPlayer() {
        player = &world().instantiate(*game.context().assets().prototype("Player"), {0, 0.95f, 0}, {});
        zoom = player->getComponent<Noct_MouseZoom>();
        // Pausing takes this permission away and resuming gives it back; starting from true makes
        // both steps visible.
        zoom->canZoom = true;
        platform::Transform& view = *player->transform().find("CameraPivot/MouseLook/Camera");
        blur = view.gameObject().getComponent<platform::BlurEffect>();
        // Uses the template's own blur if it has one and adds one otherwise, so blur is never
        // null. It is then switched off, so that a blur seen later comes from the menu.
        if (!blur) blur = &view.gameObject().addComponent<platform::BlurEffect>();
        blur->setEnabled(false);
        raycaster = player->getComponentInChildren<Noct_RaycastManager>();
        if (!raycaster) raycaster = &view.gameObject().addComponent<Noct_RaycastManager>();
        platform::Transform& holder = *view.find("WeaponsCamera/ItemPivot/Kickback/WeaponHolder");
        holster = holder.gameObject().getComponent<Noct_WeaponsManager>();
        // Hangs under the weapon holder but starts inactive: the player has a firearm, though not
        // in hand.
        pistol = &world().createObject("Pistol", &holder);
        pistol->setActive(false);
    }
};

}  // namespace skraal::test
