#pragma once
// An enemy built in code on the flat "Yard": a root with a kinematic body, a capsule body collider and the
// test machine; its sensor sphere on a child with a body of its own; its target sphere on an object of its
// own; and the scripted states asked for. The root is assembled inactive and then activated, so the
// machine is created with every reference set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Noct_AISensor.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/ai/ScriptedState.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

struct StateSetup {
    AIStateType type = AIStateType::Idle;
    AIStateType next = AIStateType::None;
    std::string label;
};

struct EnemySetup {
    std::vector<StateSetup> states = {{AIStateType::Idle, AIStateType::None, "idle"}};
    AIStateType startType = AIStateType::Idle;
    bool sensor = true;
    float sensorRadius = 5;
    // The sensor's Noct_AISensor, which hands its reports to the machine.
    bool forwarder = true;
    // A kinematic body of the sensor's own; without it the sensor is part of the enemy's body.
    bool sensorBody = true;
    bool targetTrigger = true;
    platform::Vector3 position{};
};

class EnemyRig : public ::testing::Test {
  protected:
    EnemyRig() {
        ScriptedState::journal.clear();
        game.context().scenes().loadNow("Yard");
    }

    // The root is left inactive when `activate` is false, for a test that adds more before creation.
    TestStateMachine& addEnemy(const EnemySetup& setup = {}, bool activate = true) {
        root = &world().createObject("Zombie");
        root->setActive(false);
        root->transform().setPosition(setup.position);
        root->addComponent<platform::Rigidbody>().setIsKinematic(true);
        body = &root->addComponent<platform::CapsuleCollider>();
        body->setCenter({0, 1, 0});
        body->setRadius(0.4f);
        machine = &root->addComponent<TestStateMachine>();
        machine->_currentStateType = setup.startType;
        for (const StateSetup& s : setup.states) {
            auto& state = root->addComponent<ScriptedState>();
            state.type = s.type;
            state.next = s.next;
            state.label = s.label;
        }
        if (setup.sensor) {
            auto& sensorObject = world().createObject("Sensor", &root->transform());
            sensorObject.transform().setLocalPosition({0, 1, 0});
            if (setup.sensorBody) sensorObject.addComponent<platform::Rigidbody>().setIsKinematic(true);
            sensor = &sensorObject.addComponent<platform::SphereCollider>();
            sensor->setIsTrigger(true);
            sensor->setRadius(setup.sensorRadius);
            if (setup.forwarder) sensorObject.addComponent<Noct_AISensor>();
            machine->_sensorTrigger = sensor;
        }
        if (setup.targetTrigger) {
            auto& targetObject = world().createObject("Target");
            target = &targetObject.addComponent<platform::SphereCollider>();
            target->setIsTrigger(true);
            target->setEnabled(false);
            machine->_targetTrigger = target;
        }
        if (activate) root->setActive(true);
        return *machine;
    }

    // A still collider tagged "Player", far from the enemy until a test moves it.
    platform::GameObject& addPlayer(platform::Vector3 position = {40, 1, 40}) {
        auto& p = world().createObject("Player");
        p.setTag("Player");
        p.transform().setPosition(position);
        p.addComponent<platform::SphereCollider>().setRadius(0.5f);
        return p;
    }

    // One physics step per frame.
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    platform::World& world() { return game.world(); }
    std::vector<std::string> takeJournal() {
        std::vector<std::string> out;
        out.swap(ScriptedState::journal);
        return out;
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content", .seed = 11}};
    platform::GameObject* root = nullptr;
    platform::CapsuleCollider* body = nullptr;
    platform::SphereCollider* sensor = nullptr;
    platform::SphereCollider* target = nullptr;
    TestStateMachine* machine = nullptr;
};

}  // namespace skraal::test
