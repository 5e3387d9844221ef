#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::HingeJoint;
using platform::Quaternion;
using platform::Vector3;

constexpr float kStep = platform::Time::kFixedStep;
// The hinge line of every door: the vertical through (-0.5, y, 0).
const Vector3 kHinge{-0.5f, 1, 0};

// A door 1 wide, 2 high, closed along x, hinged on its left edge about y, opening from -10 to 90 degrees.
// Built either with the object at the door's middle or with its pivot on the hinge (the panel offset).
struct Door {
    platform::Rigidbody* body;
    HingeJoint* hinge;
    Vector3 latchOffset;  // from the object's origin to the latch edge, local
};

Door makeDoor(platform::World& world, bool pivotOnHinge) {
    platform::GameObject& o = world.createObject("Door");
    o.transform().setPosition(pivotOnHinge ? kHinge : kHinge + Vector3{0.5f, 0, 0});
    auto& panel = o.addComponent<platform::BoxCollider>();
    panel.setSize({1, 2, 0.1f});
    if (pivotOnHinge) panel.setCenter({0.5f, 0, 0});
    auto& body = o.addComponent<platform::Rigidbody>();
    body.setMass(20);
    auto& hinge = o.addComponent<HingeJoint>();
    hinge.setAxis({0, 1, 0});
    hinge.setAnchor(pivotOnHinge ? Vector3{} : Vector3{-0.5f, 0, 0});
    hinge.setUseLimits(true);
    hinge.setLimits({-10, 90});
    return {&body, &hinge, pivotOnHinge ? Vector3{1, 0, 0} : Vector3{0.5f, 0, 0}};
}

struct PushCase {
    const char* what;
    bool pivotOnHinge;
    float push;         // impulse on the latch edge along -z (a positive turn about y)
    float expectAngle;  // where the door ends up
};

TEST(HingeJoints, PushedDoorTurnsAboutItsHingeAndStopsAtItsLimits) {
    const PushCase cases[] = {
        {"pushed open", false, 20, 90},
        {"pushed shut", false, -20, -10},
        {"pushed open, pivot on the hinge", true, 20, 90},
        {"pushed shut, pivot on the hinge", true, -20, -10},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext ctx;
        Door door = makeDoor(ctx.world(), c.pivotOnHinge);
        platform::Transform& t = door.body->transform();
        ctx.frames(1, kStep);
        EXPECT_NEAR(door.hinge->angle(), 0, 0.1f);
        door.body->addForceAtPosition({0, 0, -c.push}, t.transformPoint(door.latchOffset),
                                      platform::ForceMode::Impulse);
        float widest = 0;
        for (int i = 0; i < 150; ++i) {
            ctx.frames(1, kStep);
            const float angle = door.hinge->angle();
            widest = std::fabs(angle) > std::fabs(widest) ? angle : widest;
            // Turning about the hinge only: the hinge line stays put and the door stays upright.
            const Vector3 hingePoint = t.transformPoint(door.latchOffset - Vector3{1, 0, 0});
            EXPECT_LT((hingePoint - kHinge).magnitude(), 0.02f) << "step " << i;
            EXPECT_LT(Vector3::angle(t.up(), Vector3::up()), 0.5f) << "step " << i;
            // angle() is the turn of the door about the axis.
            EXPECT_NEAR(Vector3::signedAngle(Vector3::right(), t.right(), Vector3::up()), angle, 0.5f);
        }
        EXPECT_NEAR(widest, c.expectAngle, 4.0f) << "does not swing through the limit";
        // Nor does it bounce back off it (the limit's correction may ease it a few degrees away).
        EXPECT_NEAR(door.hinge->angle(), c.expectAngle, 8.0f);
    }
}

// How far the door got past the nearer of its limits (-10 and 90 degrees), at its worst.
float worstOvershoot(float widest) {
    return std::max({widest - 90.0f, -10.0f - widest, 0.0f});
}

// A stop is hard: a door swung or dragged against it stops on it, however fast it comes; it is neither
// let through for a step nor eased back from beyond.
TEST(HingeJoints, ADoorNeverPassesItsLimitsByMoreThanADegree) {
    const struct {
        const char* what;
        float push;    // impulse on the latch edge along -z, as in the pushes above
        Vector3 drag;  // or, each step, the velocity towards this point the player's hand gives it
    } cases[] = {
        {"pushed open", 20, {}},
        {"pushed open hard", 80, {}},
        {"pushed shut", -20, {}},
        {"slammed shut", -80, {}},
        {"dragged the wrong way past shut", 0, {0.3f, 1, 0.8f}},
        {"dragged far past open", 0, {-1.5f, 1, -0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext ctx;
        Door door = makeDoor(ctx.world(), false);
        platform::Transform& t = door.body->transform();
        ctx.frames(1, kStep);
        if (c.push != 0)
            door.body->addForceAtPosition({0, 0, -c.push}, t.transformPoint(door.latchOffset),
                                          platform::ForceMode::Impulse);
        float worst = 0;
        for (int i = 0; i < 150; ++i) {
            if (c.push == 0) door.body->setVelocity((c.drag - door.body->position()) * 10.0f);
            ctx.frames(1, kStep);
            worst = std::max(worst, worstOvershoot(door.hinge->angle()));
        }
        EXPECT_LE(worst, 1.0f) << "degrees past the limit";
    }
}

TEST(HingeJoints, HatchHingedAtItsEdgeFallsOpenUnderItsWeight) {
    // A hatch lying flat, its pivot on the hinge along z and the panel reaching out along +x. Turning
    // about -z lowers the panel; it may hang down to 80 degrees.
    TestContext ctx;
    platform::GameObject& o = ctx.world().createObject("Hatch");
    o.transform().setPosition({0, 2, 0});
    auto& panel = o.addComponent<platform::BoxCollider>();
    panel.setSize({1, 0.05f, 1});
    panel.setCenter({0.5f, 0, 0});
    o.addComponent<platform::Rigidbody>().setMass(5);
    auto& hinge = o.addComponent<HingeJoint>();
    hinge.setAxis({0, 0, -1});
    hinge.setUseLimits(true);
    hinge.setLimits({0, 80});
    ctx.frames(150, kStep);
    EXPECT_NEAR(hinge.angle(), 80, 3);
    EXPECT_NEAR(Vector3::angle(o.transform().right(), Vector3::down()), 10, 3);
    EXPECT_LT((o.transform().position() - Vector3{0, 2, 0}).magnitude(), 0.02f);
}

TEST(HingeJoints, DoorHingedOnAnotherBodyTurnsWithIt) {
    // A cupboard door on a kinematic cupboard that is carried along: the door comes with it.
    TestContext ctx;
    platform::Rigidbody& cupboard = makeCrate(ctx.world(), "Cupboard", {0, 1, 0.3f}, {1, 2, 0.5f});
    cupboard.setIsKinematic(true);
    Door door = makeDoor(ctx.world(), false);
    door.hinge->setConnectedBody(&cupboard);
    door.hinge->setEnableCollision(false);
    ctx.frames(1, kStep);
    for (int i = 1; i <= 50; ++i) {
        cupboard.movePosition({0.04f * static_cast<float>(i), 1, 0.3f});
        ctx.frames(1, kStep);
    }
    EXPECT_LT((door.body->transform().position() - Vector3{2, 1, 0}).magnitude(), 0.05f);
    EXPECT_NEAR(door.hinge->angle(), 0, 3);
}

}  // namespace
}  // namespace skraal::test
