// What a shipped zombie's sensor is told of: the player and the scenery, never another zombie's limbs,
// capsule, claws or sensor, so its work does not grow with the zombies around it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// The top of the hierarchy of every collider the sensor reports.
class SensorReports final : public platform::Behaviour {
  public:
    std::set<const platform::GameObject*> owners;
    void onTriggerEnter(platform::Collider& other) override { note(other); }
    void onTriggerStay(platform::Collider& other) override { note(other); }

  private:
    void note(const platform::Collider& other) {
        const platform::Transform* t = &other.transform();
        while (t->parent()) t = t->parent();
        owners.insert(&t->gameObject());
    }
};

TEST(ZombieSensor, IsToldOfThePlayerButNotOfAnotherZombieBesideIt) {
    TestContext game;
    game.context().scenes().loadNow("ZombieArena");
    platform::World& world = game.world();
    platform::GameObject& zombie = *world.find("Zombie A");
    const Vector3 at = zombie.transform().position();
    platform::GameObject& neighbour =
        world.instantiate(*world.find("Zombie B"), at + Vector3{1.5f, 0, 0}, {});
    platform::GameObject& player = *world.find("Player");
    player.transform().setPosition(at + Vector3{-4, 1, 0});
    auto& reports = zombie.transform().find("Sensor")->gameObject().addComponent<SensorReports>();
    game.frames(5, platform::Time::kFixedStep);
    EXPECT_TRUE(reports.owners.contains(&player));
    EXPECT_TRUE(reports.owners.contains(world.find("Arena"))) << "the ground it stands on";
    EXPECT_FALSE(reports.owners.contains(&neighbour));
    EXPECT_FALSE(reports.owners.contains(&zombie)) << "nor of its own body";
}

}  // namespace
}  // namespace skraal::test
