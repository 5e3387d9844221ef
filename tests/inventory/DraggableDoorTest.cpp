// A draggable door hangs on a physics hinge: pushed at its free edge it turns about the hinge, within
// its limits, and its hinge edge stays where it is. The log says when it has swung open and shut.
#include <gtest/gtest.h>

#include "inventory/Noct_DraggableDoor.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class DraggableDoorTest : public ::testing::Test {
  protected:
    DraggableDoorTest() {
        door = &game.world().createObject("Door");
        door->transform().setPosition({0, 1.1f, 0});
        door->transform().setLocalScale({1.2f, 2.1f, 0.1f});
        door->addComponent<platform::BoxCollider>();
        body = &door->addComponent<platform::Rigidbody>();
        body->setMass(20);
        hinge = &door->addComponent<platform::HingeJoint>();
        hinge->setAnchor({-0.5f, 0, 0});
        hinge->setAxis({0, 1, 0});
        hinge->setUseLimits(true);
        hinge->setLimits({-100, 0});
        door->addComponent<Noct_DraggableDoor>();
        game.frames(2);
        hingeEdge = door->transform().transformPoint({-0.5f, 0, 0});
    }

    // What the player's hand does to a held door each physics step: velocity towards the hand's point.
    void pushFreeEdgeTowards(platform::Vector3 point, int steps) {
        for (int i = 0; i < steps; ++i) {
            body->setVelocity((point - body->position()) * 10);
            game.frames(1, 0.02f);
        }
    }

    TestContext game;
    platform::GameObject* door = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::HingeJoint* hinge = nullptr;
    platform::Vector3 hingeEdge;
};

TEST_F(DraggableDoorTest, TheDoorHangsStillWhereItWasHung) {
    game.frames(60);
    EXPECT_NEAR(hinge->angle(), 0, 1);
    EXPECT_NEAR(body->position().y, 1.1f, 0.02f) << "the hinge holds it up";
}

TEST_F(DraggableDoorTest, PushedItSwingsAboutItsHinge) {
    pushFreeEdgeTowards({-0.4f, 1.1f, 0.5f}, 40);
    EXPECT_LT(hinge->angle(), -20);
    EXPECT_GE(hinge->angle(), -101) << "within its limits";
    const platform::Vector3 edgeNow = door->transform().transformPoint({-0.5f, 0, 0});
    EXPECT_LT((edgeNow - hingeEdge).magnitude(), 0.03f) << "the hinge edge stays put";
    EXPECT_NEAR((body->position() - hingeEdge).magnitude(), 0.6f, 0.03f)
        << "the door turns, it does not slide";
    EXPECT_GT(body->position().z, 0.2f) << "towards where it was pushed";
}

TEST_F(DraggableDoorTest, ItStopsAtItsLimit) {
    pushFreeEdgeTowards({-0.6f, 1.1f, -0.6f}, 60);
    // Free, the same push turns it a quarter round; the limit holds it within a few degrees of shut.
    EXPECT_LT(hinge->angle(), 10) << "pushed the other way it stays shut against its limit";
}

TEST_F(DraggableDoorTest, TheLogSaysOnceWhenTheDoorSwingsOpenAndOnceWhenItIsShutAgain) {
    pushFreeEdgeTowards({-0.4f, 1.1f, 0.5f}, 40);
    EXPECT_EQ(game.log().count("Door opened"), 1u);
    EXPECT_EQ(game.log().count("Door closed"), 0u);
    pushFreeEdgeTowards({0.7f, 1.1f, 0.05f}, 60);
    EXPECT_NEAR(hinge->angle(), 0, Noct_DraggableDoor::kClosedAngle);
    EXPECT_EQ(game.log().count("Door opened"), 1u) << "a door wobbling at its stop does not open again";
    EXPECT_EQ(game.log().count("Door closed"), 1u);
}

TEST_F(DraggableDoorTest, ADoorLeftShutSaysNothing) {
    game.frames(120);
    EXPECT_FALSE(game.log().contains("Door opened"));
    EXPECT_FALSE(game.log().contains("Door closed"));
}

}  // namespace
}  // namespace skraal::test
