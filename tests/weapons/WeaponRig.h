/*
 * Builds a small running game world for weapon tests and drives it frame by frame. Construction
 * lays the floor and HUD, spawns the player, fills the holster and then steps until the player has
 * landed, so a test body starts from rest. From there a test acts through simulated buttons and
 * elapsed frames, and reads the outcome from the weapon components or the HUD texts. All helpers
 * work on the one world owned by the test context, and time moves only when a helper steps it.
 */
#pragma once
// The shipped player standing on a floor with its weapon holder in its hands (below the recoil pivot),
// the HUD texts the firearms write and the message line. The pistol and the axe are equipped as the
// inventory would: written into the holster, not drawn.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "inventory/Noct_UITextManager.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/Noct_RaycastManager.h"
#include "tests/support/BusyFlags.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_MeleeWeapon.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {

// GoogleTest constructs a new fixture for each test, so ammo, position and game time don't carry
// over from one test to the next.
class WeaponRig : public ::testing::Test {
  protected:
    // The order matters: the floor must exist before settle() can land the player, and the holster
    // slots are filled before settle() steps the frames.
    WeaponRig() {
        floor();
        buildHud();
        player = &world().instantiate(*prototype("Player"), {0, 0.95f, 0}, {});
        holder = &player->transform()
                      .find("CameraPivot/MouseLook/Camera/WeaponsCamera/ItemPivot/Kickback/WeaponHolder")
                      ->gameObject();
        holster = holder->getComponent<Noct_WeaponsManager>();
        pistolObject = &holder->transform().find("Pistol")->gameObject();
        pistol = pistolObject->getComponent<Noct_FireWeapon>();
        axeObject = &holder->transform().find("Axe")->gameObject();
        axe = axeObject->getComponent<Noct_MeleeWeapon>();
        holster->currentGun = pistolObject;
        holster->currentMelee = axeObject;
        // Something held up to the eye, so the busy flag a test sets is not cleared by the raycaster.
        player->getComponentInChildren<Noct_RaycastManager>()->pickedObject =
            &world().createObject("Examined");
        settle();
    }
    // The body runs before the members are destroyed, so the flags are reset while the world still
    // exists.
    ~WeaponRig() override { resetBusyFlags(); }

    platform::World& world() { return game.world(); }
    platform::Input& input() { return game.context().input(); }
    // 50 frames a second, one physics step each.
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    // Adding 0.5 rounds to the nearest whole frame: with 0.02 s steps, seconds(0.33f) gives 16.5 +
    // 0.5 = 17 frames.
    void seconds(float s) { step(static_cast<int>(s / platform::Time::kFixedStep + 0.5f)); }
    float now() { return world().time().time(); }
    // A button held for one frame.
    void press(const std::string& button) {
        input().setButton(button, true);
        step();
        input().setButton(button, false);
    }
    // Waits out the weapon's own draw time plus about five frames of margin. A failed ASSERT
    // leaves only this helper; the calling test goes on unless it checks HasFatalFailure().
    void drawPistol() {
        press("FiregunSwitch");
        seconds(pistol->drawTime + 0.1f);
        ASSERT_TRUE(pistol->selected);
    }
    void drawAxe() {
        press("MeleeSwitch");
        seconds(1.0f);
        ASSERT_TRUE(holster->usingMelee);
    }
    std::string messageLine() const { return messageText->text; }
    // Turns the player (and with it the weapons) to face the direction, level.
    void face(platform::Vector3 direction) {
        // The step lets scripts and physics run once with the new heading before the test looks at
        // the result.
        player->transform().setForward(direction);
        step();
    }
    platform::GameObject& wall(platform::Vector3 position, platform::Vector3 size, const std::string& tag) {
        platform::GameObject& o = world().createObject("Wall");
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider>().setSize(size);
        return o;
    }
    static int childrenNamed(const platform::GameObject& o, const std::string& prefix) {
        int n = 0;
        // Counts direct children only. rfind with position 0 can match only at the start, so
        // "Hole" counts "Hole(Clone)" but not "BulletHole".
        for (platform::Transform* c : o.transform().children())
            if (c->gameObject().name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Declared first, so it is built before and destroyed after the pointers below, which refer to
    // objects in its world and own nothing. The fixed seed is the same for every test.
    TestContext game{{.seed = 7}};
    platform::GameObject* player = nullptr;
    platform::GameObject* holder = nullptr;
    Noct_WeaponsManager* holster = nullptr;
    platform::GameObject* pistolObject = nullptr;
    Noct_FireWeapon* pistol = nullptr;
    platform::GameObject* axeObject = nullptr;
    Noct_MeleeWeapon* axe = nullptr;
    platform::Text* messageText = nullptr;
    platform::Text* ammoText = nullptr;
    platform::Text* modeText = nullptr;

  private:
    // Throws because ASSERT_ macros need a function returning void; from the constructor, the
    // exception keeps the test body from running.
    platform::GameObject* prototype(const std::string& name) {
        platform::GameObject* found = game.context().assets().prototype(name);
        if (!found) throw std::runtime_error("no template " + name);
        return found;
    }
    void floor() {
        platform::GameObject& object = world().createObject("Floor");
        // A box one unit high centred at -0.5 has its top at y = 0, just below the player's spawn
        // height of 0.95.
        object.transform().setPosition({0, -0.5f, 0});
        object.addComponent<platform::BoxCollider>().setSize({60, 1, 60});
    }
    void buildHud() {
        auto& canvas = world().createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        auto text = [&](const char* name) {
            return &world().createObject(name, &canvas.transform()).addComponent<platform::Text>();
        };
        messageText = text("itemInteraction");
        ammoText = text("ammoCount");
        modeText = text("fireMode");
        text("weaponName");
    }
    // Gives the player up to 300 frames (6 s) to land, then runs 60 more (1.2 s) at rest. It is a
    // separate void function because ASSERT_TRUE can't be used directly in a constructor.
    void settle() {
        auto* mover = player->getComponent<platform::CharacterController>();
        for (int i = 0; i < 300 && !mover->isGrounded(); ++i) step();
        ASSERT_TRUE(mover->isGrounded());
        step(60);
    }
};

}  // namespace skraal::test
