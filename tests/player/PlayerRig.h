#pragma once
// The player template standing in a small room built in code: a floor, and boxes and volumes added per test.
#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"
#include "player/Noct_Footsteps.h"
#include "player/Noct_Hiding.h"
#include "player/Noct_MouseLook.h"
#include "player/Noct_PlayerHealth.h"
#include "player/Noct_Stamina.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class PlayerRig : public ::testing::Test {
  protected:
    PlayerRig() { Noct_Footsteps::CanRun = false; }

    platform::World& world() { return game.world(); }
    platform::Input& input() { return game.context().input(); }

    // A solid box (or a trigger volume) centred at `center`.
    platform::GameObject& box(const std::string& name, platform::Vector3 center, platform::Vector3 size,
                              const std::string& tag = "Untagged", bool trigger = false) {
        platform::GameObject& object = world().createObject(name);
        object.setTag(tag);
        object.transform().setPosition(center);
        auto& collider = object.addComponent<platform::BoxCollider>();
        collider.setSize(size);
        collider.setIsTrigger(trigger);
        return object;
    }
    platform::GameObject& volume(const std::string& name, platform::Vector3 center, platform::Vector3 size,
                                 const std::string& tag = "Untagged") {
        return box(name, center, size, tag, true);
    }
    // A floor whose top is at height 0.
    platform::GameObject& floor(const std::string& tag = "Untagged", float width = 40) {
        return box("Floor", {0, -0.5f, 0}, {width, 1, width}, tag);
    }

    // The player from its template, standing (feet at `feet`) and facing +z.
    FirstPersonController& spawnPlayer(platform::Vector3 feet = {0, 0, 0}) {
        platform::GameObject* prototype = game.context().assets().prototype("Player");
        EXPECT_NE(prototype, nullptr);
        platform::GameObject& player =
            world().instantiate(*prototype, feet + platform::Vector3{0, 0.95f, 0}, {});
        auto& controller = *player.getComponent<FirstPersonController>();
        game.frames(1);
        EXPECT_TRUE(controller.enabled()) << logText();
        return controller;
    }
    Noct_PlayerHealth& health(FirstPersonController& c) { return *c.getComponent<Noct_PlayerHealth>(); }
    platform::Transform& child(FirstPersonController& c, const std::string& path) {
        platform::Transform* found = c.transform().find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    std::string logText() {
        std::string text;
        for (const auto& record : game.log().records()) text += record.text + "\n";
        return text;
    }
    // Frames of 1/60 s until the condition holds; false when it never did.
    template <class Condition>
    bool framesUntil(Condition condition, int most = 600) {
        for (int i = 0; i < most; ++i) {
            if (condition()) return true;
            game.frames(1);
        }
        return condition();
    }
    // One frame with the button pressed, then released.
    void press(const std::string& button) {
        input().setButton(button, true);
        game.frames(1);
        input().setButton(button, false);
    }

    TestContext game;
};

}  // namespace skraal::test
