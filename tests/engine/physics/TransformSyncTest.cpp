// The transform sync visits only transforms that changed since it last looked: each case changes a
// transform, a layer or a parent at a moment the sync has just caught up (after a step wrote its bodies
// back, or in a report during a step) and checks that the simulation sees the change.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::QueryTriggerInteraction;
using platform::Vector3;

constexpr int kOtherLayer = 9;

// What a ray straight down from high above (x, z) meets first, triggers included ("" for nothing).
std::string firstBelow(platform::World& world, float x, float z = 0,
                       int mask = platform::layers::kEverything) {
    platform::RaycastHit hit;
    if (!world.physics().raycast({x, 50, z}, {0, -1, 0}, hit, 100, mask, QueryTriggerInteraction::Collide))
        return "";
    return hit.collider->name();
}

// Moves its object to x = 10 in the first FixedUpdate after `armed` is set.
class Teleporter final : public platform::Behaviour {
  public:
    bool armed = false;
    void fixedUpdate() override {
        if (!armed) return;
        armed = false;
        transform().setPosition({10, transform().position().y, 0});
    }
};

// A crate sliding along x without gravity, its body written back by every step.
class TransformSyncTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::World& w = ctx.world();
        crate = &makeCrate(w, "Crate", {0, 0, 0}, {1, 1, 1});
        crate->setUseGravity(false);
        crate->setVelocity({1, 0, 0});
        step(3);
    }
    void step(int count = 1) { ctx.frames(count, platform::Time::kFixedStep); }

    TestContext ctx;
    platform::Rigidbody* crate = nullptr;
};

TEST_F(TransformSyncTest, ABodyMovedByGameCodeAfterItsWriteBackReachesTheSimulation) {
    auto& teleporter = crate->gameObject().addComponent<Teleporter>();
    teleporter.armed = true;
    step(1);
    EXPECT_NEAR(crate->transform().position().x, 10.02f, 0.01f) << "the step starts from the new place";
    EXPECT_EQ(firstBelow(ctx.world(), 10.0f), "Crate");
    EXPECT_EQ(firstBelow(ctx.world(), 0.1f), "");
}

TEST_F(TransformSyncTest, ATriggerOnAWrittenBackBodyFollowsItAtTheNextPass) {
    platform::GameObject& sensor = ctx.world().createObject("Sensor", &crate->transform());
    sensor.transform().setLocalPosition({0, 0, 1});
    auto& sphere = sensor.addComponent<platform::SphereCollider>();
    sphere.setRadius(0.2f);
    sphere.setIsTrigger(true);
    const float before = crate->transform().position().x;
    step(50);  // a metre at 1 m/s
    ctx.world().physics().syncTransforms();
    const float after = crate->transform().position().x;
    ASSERT_NEAR(after - before, 1.0f, 0.05f);
    EXPECT_EQ(firstBelow(ctx.world(), after, 1), "Sensor");
    EXPECT_EQ(firstBelow(ctx.world(), before, 1), "") << "nothing is left where the sensor was";
}

TEST_F(TransformSyncTest, AColliderPutOnAnotherLayerAfterTheStepIsRebuiltOnIt) {
    struct Case {
        const char* what;
        float movedTo;
    };
    for (const Case& c : {Case{"in place", -5}, Case{"moved in the same frame", -7}}) {
        platform::GameObject& wall = makeBox(ctx.world(), "Wall", {-5, 0, 0}, {1, 1, 1});
        step(1);
        wall.setLayer(kOtherLayer);
        wall.transform().setPosition({c.movedTo, 0, 0});
        ctx.world().physics().syncTransforms();
        const int other = platform::layers::maskOf(kOtherLayer);
        EXPECT_EQ(firstBelow(ctx.world(), c.movedTo, 0, other), "Wall") << c.what;
        EXPECT_EQ(firstBelow(ctx.world(), c.movedTo, 0, ~other), "") << c.what;
        ctx.world().destroy(wall);
        step(1);
    }
}

TEST_F(TransformSyncTest, AColliderPutUnderTheMovingBodyRidesWithIt) {
    platform::GameObject& plank = makeBox(ctx.world(), "Plank", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    step(1);
    plank.transform().setParent(&crate->transform());
    plank.transform().setLocalPosition({0, 2, 0});
    step(1);
    EXPECT_EQ(plank.getComponent<platform::Collider>()->attachedRigidbody(), crate);
    step(50);
    ctx.world().physics().syncTransforms();
    EXPECT_EQ(firstBelow(ctx.world(), crate->transform().position().x), "Plank");
    EXPECT_EQ(firstBelow(ctx.world(), -5), "");
}

// Adds a box the first time it hears of the crate and moves it at the next FixedUpdate.
class AddsAndMovesABox final : public platform::Behaviour {
  public:
    platform::GameObject* added = nullptr;
    bool moved = false;
    void onTriggerEnter(platform::Collider&) override {
        if (!added) added = &makeBox(world(), "Added", {20, 0, 0}, {1, 1, 1});
    }
    void fixedUpdate() override {
        if (!added || moved) return;
        moved = true;
        added->transform().setPosition({30, 0, 0});
    }
};

TEST_F(TransformSyncTest, AColliderAddedDuringAStepFollowsItsLaterMoves) {
    platform::GameObject& gate =
        makeBox(ctx.world(), "Gate", {crate->transform().position().x + 0.5f, 0, 0}, {0.2f, 3, 3});
    gate.getComponent<platform::Collider>()->setIsTrigger(true);
    auto& adder = gate.addComponent<AddsAndMovesABox>();
    step(3);
    ASSERT_NE(adder.added, nullptr);
    ASSERT_TRUE(adder.moved);
    ctx.world().physics().syncTransforms();
    EXPECT_EQ(firstBelow(ctx.world(), 30), "Added");
    EXPECT_EQ(firstBelow(ctx.world(), 20), "");
}

// A trigger that one behaviour switches off in the middle of a run of steps, while the sync still has it
// listed as moved.
TEST_F(TransformSyncTest, AColliderSwitchedOffAfterMovingLeavesNothingBehind) {
    platform::GameObject& ball = ctx.world().createObject("Ball");
    auto& sphere = ball.addComponent<platform::SphereCollider>();
    sphere.setRadius(0.5f);
    step(1);
    ball.transform().setPosition({-8, 0, 0});
    sphere.setEnabled(false);
    step(1);
    EXPECT_EQ(firstBelow(ctx.world(), -8), "");
    sphere.setEnabled(true);
    ball.transform().setPosition({-12, 0, 0});
    step(1);
    EXPECT_EQ(firstBelow(ctx.world(), -12), "Ball");
    EXPECT_EQ(firstBelow(ctx.world(), -8), "");
}

}  // namespace
}  // namespace skraal::test
