#pragma once
// Trigger volumes and walkers on the real physics. A walker is a kinematic body with a small box; moving
// it one physics step at a time through a volume produces the enter and exit reports of play.
#include <string>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

inline platform::GameObject& makeTriggerVolume(platform::World& world, std::string name,
                                               platform::Vector3 position = {},
                                               platform::Vector3 size = {2, 2, 2}) {
    platform::GameObject& volume = world.createObject(std::move(name));
    volume.transform().setPosition(position);
    auto& box = volume.addComponent<platform::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return volume;
}

inline platform::GameObject& makeWalker(platform::World& world, std::string name,
                                        std::string tag = "Untagged",
                                        platform::Vector3 position = {-3, 0, 0}) {
    platform::GameObject& walker = world.createObject(std::move(name));
    walker.setTag(std::move(tag));
    walker.transform().setPosition(position);
    walker.addComponent<platform::Rigidbody>().setIsKinematic(true);
    walker.addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    return walker;
}

// Frames of exactly one physics step each.
inline void physicsSteps(TestContext& game, int count = 1) {
    game.frames(count, platform::Time::kFixedStep);
}

// Places the walker and runs one physics step there.
inline void walkTo(TestContext& game, platform::GameObject& walker, platform::Vector3 position) {
    walker.transform().setPosition(position);
    physicsSteps(game);
}

}  // namespace skraal::test
