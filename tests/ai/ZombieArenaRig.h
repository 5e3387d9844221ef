#pragma once
// The shipped arena with one of its zombies, built from the shipped template: a jointed ragdoll skeleton
// driven by the zombie's animator. The other zombie is removed and the player waits in a far corner, so
// that "Zombie A" walks its patrol undisturbed.
#include <gtest/gtest.h>

#include <string>

#include "ai/Noct_AIZombieStateMachine.h"
#include "ai/Noct_AIZombieState_Patrol.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class ZombieArenaRig : public ::testing::Test {
  protected:
    ZombieArenaRig() {
        game.context().scenes().loadNow("ZombieArena");
        world().destroy(*world().find("Zombie B"));
        player = world().find("Player");
        player->transform().setPosition({15, 1, -15});
        zombie = world().find("Zombie A")->getComponent<Noct_AIZombieStateMachine>();
        step();
    }

    // A ragdoll body of the zombie by bone name ("Head", "Chest", "LeftUpperLeg").
    platform::Rigidbody& part(const std::string& bone) {
        for (platform::Transform* t : zombie->gameObject().getComponentsInChildren<platform::Transform>())
            if (t->gameObject().name() == bone)
                if (auto* body = t->gameObject().getComponent<platform::Rigidbody>()) return *body;
        ADD_FAILURE() << "no body part " << bone;
        return *zombie->getComponent<platform::Rigidbody>();
    }

    // The animation state that plays on a layer of the zombie's animator.
    std::string playing(const std::string& layer) {
        platform::Animator* a = zombie->animator();
        const int index = a->getLayerIndex(layer);
        // The state a transition leads to counts as playing.
        const int hash =
            (a->isInTransition(index) ? a->getNextStateInfo(index) : a->getCurrentStateInfo(index))
                .shortNameHash;
        for (const char* name : {"Idle", "Walk", "Run", "Crawl", "Attack Swipe", "Attack Maul",
                                 "Get Up From Back", "Get Up From Front", "Steady", "Hit Head Right",
                                 "Hit Head Front", "Hit Head Left", "Hit Body Left", "Hit Body Front",
                                 "Hit Body Right", "Rest", "Feeding State", "Crawl Feeding State"})
            if (platform::Animator::stringToHash(name) == hash) return name;
        return "?";
    }

    // Runs at 50 frames a second, one physics step each.
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    void seconds(float s) { step(static_cast<int>(s / platform::Time::kFixedStep + 0.5f)); }
    float now() { return world().time().time(); }
    platform::World& world() { return game.world(); }

    TestContext game{{.seed = 3}};
    platform::GameObject* player = nullptr;
    Noct_AIZombieStateMachine* zombie = nullptr;
};

}  // namespace skraal::test
