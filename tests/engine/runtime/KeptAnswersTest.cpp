// Answers the runtime keeps between frames: what an object's component lookups found, and which frame
// passes a behaviour's class leaves empty. Neither may ever change what the game sees.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;

// A behaviour that only counts its updates, and one of a class that fills no pass at all.
class Counter : public platform::Behaviour {
  public:
    int updates = 0;
    void update() override { ++updates; }
};
class Idle : public platform::Behaviour {};
// Its class leaves the update to the one it derives from; the derived class fills it.
class IdleBase : public platform::Behaviour {};
class BusyDerived : public IdleBase {
  public:
    int updates = 0;
    void update() override { ++updates; }
};

class KeptAnswers : public ::testing::Test {
  protected:
    void TearDown() override { journal().clear(); }
    TestContext game;
    platform::World& world = game.world();
};

// A lookup asked before a component of that kind was added, or after one was destroyed, finds the
// object as it is now; a lookup by a base kind finds the first component of it.
TEST_F(KeptAnswers, ComponentLookupsFollowTheComponents) {
    GameObject& object = world.createObject("Object");
    EXPECT_EQ(object.getComponent<Probe>(), nullptr);
    EXPECT_EQ(object.getComponent<platform::Behaviour>(), nullptr);
    Counter& counter = object.addComponent<Counter>();
    EXPECT_EQ(object.getComponent<Counter>(), &counter);
    Probe& probe = object.addComponent<Probe>();
    EXPECT_EQ(object.getComponent<Probe>(), &probe);
    EXPECT_EQ(object.getComponent<platform::Behaviour>(), &counter);
    world.destroy(counter);
    EXPECT_EQ(object.getComponent<Counter>(), &counter) << "destroyed at the end of the frame";
    game.frames(1);
    EXPECT_EQ(object.getComponent<Counter>(), nullptr);
    EXPECT_EQ(object.getComponent<platform::Behaviour>(), &probe);
    // The copy answers for its own components.
    GameObject& copy = world.instantiate(object);
    EXPECT_EQ(copy.getComponent<Probe>(), copy.getComponents<Probe>().front());
    EXPECT_NE(copy.getComponent<Probe>(), &probe);
}

// Behaviours whose class fills a pass are called in it every frame, whatever the behaviours around
// them leave empty, those of a base class that leaves it empty included, and those added during a pass.
TEST_F(KeptAnswers, EveryFilledPassRunsEveryFrame) {
    GameObject& object = world.createObject("Object");
    object.addComponent<Idle>();
    object.addComponent<IdleBase>();
    Counter& counter = object.addComponent<Counter>();
    BusyDerived& derived = object.addComponent<BusyDerived>();
    Probe& adder = object.addComponent<Probe>();
    std::vector<Counter*> added;
    adder.actions["update"] = [&](Probe& self) {
        self.gameObject().addComponent<Idle>();
        added.push_back(&self.gameObject().addComponent<Counter>());
    };
    game.frames(5);
    EXPECT_EQ(counter.updates, 5);
    EXPECT_EQ(derived.updates, 5);
    ASSERT_EQ(added.size(), 5u);
    EXPECT_EQ(added.front()->updates, 4) << "from the frame after it was added";
    EXPECT_EQ(journalOf("update").size(), 5u);
}

}  // namespace
}  // namespace skraal::test
