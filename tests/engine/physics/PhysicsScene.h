#pragma once
// Small scenes for the physics tests: boxes, triggers, bodies and a behaviour that writes down the reports.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::test {

inline platform::GameObject& makeBox(platform::World& world, std::string name, platform::Vector3 position,
                                     platform::Vector3 size, platform::Quaternion rotation = {}) {
    platform::GameObject& o = world.createObject(std::move(name));
    o.transform().setPositionAndRotation(position, rotation);
    o.addComponent<platform::BoxCollider>().setSize(size);
    return o;
}

// A box that the simulation moves.
inline platform::Rigidbody& makeCrate(platform::World& world, std::string name, platform::Vector3 position,
                                      platform::Vector3 size, float mass = 1.0f) {
    auto& body = makeBox(world, std::move(name), position, size).addComponent<platform::Rigidbody>();
    body.setMass(mass);
    return body;
}

// Writes "enter Other", "stay Other", "exit Other", "collision Other" for every report it hears.
class ReportLog final : public platform::Behaviour {
  public:
    std::vector<std::string> lines;
    float lastImpactSpeed = 0;
    void onTriggerEnter(platform::Collider& other) override { lines.push_back("enter " + other.name()); }
    void onTriggerStay(platform::Collider& other) override { lines.push_back("stay " + other.name()); }
    void onTriggerExit(platform::Collider& other) override { lines.push_back("exit " + other.name()); }
    void onCollisionEnter(const platform::Collision& c) override {
        lines.push_back("collision " + c.collider->name());
        lastImpactSpeed = c.relativeSpeed();
    }
};

}  // namespace skraal::test
