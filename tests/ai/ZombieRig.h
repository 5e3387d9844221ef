#pragma once
// A zombie built in code on the flat "Yard", without an animator: a root with a kinematic body, a capsule,
// a navigation agent, the zombie machine and the zombie states asked for; its sensor sphere (radius 10 at
// chest height) on a child with a body of its own; its target sphere on an object of its own; and an arm
// of its own, a body part held out in front of the sensor. The scene has a manager, so body parts are
// known by their zombie. The player is a sphere on layer "Player" tagged "Player", with a hiding flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AISensor.h"
#include "ai/Noct_AIWaypointNetwork.h"
#include "ai/Noct_AIZombieStateMachine.h"
#include "ai/Noct_AIZombieState_Alerted.h"
#include "ai/Noct_AIZombieState_Attack.h"
#include "ai/Noct_AIZombieState_Feeding.h"
#include "ai/Noct_AIZombieState_Idle.h"
#include "ai/Noct_AIZombieState_Patrol.h"
#include "ai/Noct_AIZombieState_Pursuit.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Navigation.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Noct_Hiding.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

inline const platform::Vector3 kSensorHeight{0, 1, 0};

class ZombieRig : public ::testing::Test {
  protected:
    ZombieRig() {
        game.context().scenes().loadNow("Yard");
        world().createObject("Scene Manager").addComponent<GameSceneManager>();
    }

    // The zombie's root is assembled inactive: add states (or anything else) and then call wake().
    Noct_AIZombieStateMachine& addZombie(platform::Vector3 position = {}, std::string name = "Zombie") {
        root = &world().createObject(std::move(name));
        root->setActive(false);
        root->setLayer(platform::layers::nameToLayer("AI Entity"));
        root->transform().setPosition(position);
        root->addComponent<platform::Rigidbody>().setIsKinematic(true);
        auto& capsule = root->addComponent<platform::CapsuleCollider>();
        capsule.setCenter({0, 0.9f, 0});
        capsule.setRadius(0.3f);
        capsule.setHeight(1.8f);
        agent = &root->addComponent<platform::NavMeshAgent>();
        agent->speed = 1.5f;
        zombie = &root->addComponent<Noct_AIZombieStateMachine>();

        auto& sensorObject = world().createObject("Sensor", &root->transform());
        sensorObject.setLayer(platform::layers::nameToLayer("AI Entity"));
        sensorObject.transform().setLocalPosition(kSensorHeight);
        sensorObject.addComponent<platform::Rigidbody>().setIsKinematic(true);
        sensor = &sensorObject.addComponent<platform::SphereCollider>();
        sensor->setIsTrigger(true);
        sensor->setRadius(10);
        sensorObject.addComponent<Noct_AISensor>();
        zombie->_sensorTrigger = sensor;

        auto& targetObject = world().createObject(root->name() + " Target");
        target = &targetObject.addComponent<platform::SphereCollider>();
        target->setIsTrigger(true);
        target->setEnabled(false);
        zombie->_targetTrigger = target;

        // The hips carry an arm held out at chest height, 1 ahead of the sensor.
        auto& hips = world().createObject("Hips", &root->transform());
        hips.setLayer(platform::layers::nameToLayer("AI Body Part"));
        hips.setTag("Lower Body");
        hips.transform().setLocalPosition({0, 0.9f, 0});
        hips.addComponent<platform::Rigidbody>().setIsKinematic(true);
        hips.addComponent<platform::SphereCollider>().setRadius(0.15f);
        auto& arm = world().createObject("Arm", &hips.transform());
        arm.setLayer(platform::layers::nameToLayer("AI Body Part"));
        arm.setTag("Upper Body");
        arm.transform().setLocalPosition({0, 0.1f, 1});
        arm.addComponent<platform::Rigidbody>().setIsKinematic(true);
        arm.addComponent<platform::SphereCollider>().setRadius(0.2f);
        zombie->_rootBone = &hips.transform();
        return *zombie;
    }

    template <class State>
    State& addState() {
        return root->addComponent<State>();
    }

    void addAllStates() {
        addState<Noct_AIZombieState_Idle>();
        addState<Noct_AIZombieState_Patrol>();
        addState<Noct_AIZombieState_Alerted>();
        addState<Noct_AIZombieState_Pursuit>();
        addState<Noct_AIZombieState_Attack>();
        addState<Noct_AIZombieState_Feeding>();
    }

    void wake() { root->setActive(true); }

    // The states entered so far, by their log lines ("Entering Patrol State" gives "Patrol").
    std::vector<std::string> entered() {
        std::vector<std::string> out;
        for (const platform::LogRecord& r : game.log().records())
            if (r.text.starts_with("Entering ") && r.text.ends_with(" State"))
                out.push_back(r.text.substr(9, r.text.size() - 15));
        return out;
    }

    platform::GameObject& addPlayer(platform::Vector3 position) {
        auto& p = world().createObject("Player");
        p.setTag("Player");
        p.setLayer(platform::layers::nameToLayer("Player"));
        p.transform().setPosition(position);
        p.addComponent<platform::SphereCollider>().setRadius(0.4f);
        hiding = &p.addComponent<Noct_Hiding>();
        return p;
    }

    // A patrol route of waypoints on the ground, in order.
    Noct_AIWaypointNetwork& addRoute(const std::vector<platform::Vector3>& points) {
        auto& route = world().createObject("Route");
        auto& network = route.addComponent<Noct_AIWaypointNetwork>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& w = world().createObject("W" + std::to_string(i), &route.transform());
            w.transform().setPosition(points[i]);
            network.Waypoints.emplace_back(&w.transform());
        }
        return network;
    }

    // A wall of the level (default layer) standing across the z axis.
    platform::GameObject& addWall(platform::Vector3 position, platform::Vector3 size) {
        auto& wall = world().createObject("Wall");
        wall.transform().setPosition(position);
        wall.addComponent<platform::BoxCollider>().setSize(size);
        return wall;
    }

    // A sphere trigger tagged as a stimulus ("AI Sound Emitter", "AI Food").
    platform::SphereCollider& addStimulus(const std::string& tag, platform::Vector3 position, float radius,
                                          const std::string& layer = "Default") {
        auto& o = world().createObject(tag);
        o.setTag(tag);
        o.setLayer(platform::layers::nameToLayer(layer));
        o.transform().setPosition(position);
        auto& sphere = o.addComponent<platform::SphereCollider>();
        sphere.setIsTrigger(true);
        sphere.setRadius(radius);
        return sphere;
    }

    // One physics step per frame.
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    // Steps until the zombie is in the given state; false when it is not within the limit.
    bool stepUntil(AIStateType type, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / platform::Time::kFixedStep); ++i) {
            if (zombie->_currentStateType == type) return true;
            step();
        }
        return zombie->_currentStateType == type;
    }
    platform::World& world() { return game.world(); }
    float now() { return world().time().time(); }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content", .seed = 5}};
    platform::GameObject* root = nullptr;
    platform::NavMeshAgent* agent = nullptr;
    platform::SphereCollider* sensor = nullptr;
    platform::SphereCollider* target = nullptr;
    Noct_AIZombieStateMachine* zombie = nullptr;
    Noct_Hiding* hiding = nullptr;
};

}  // namespace skraal::test
