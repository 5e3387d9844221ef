/*
 * Drops, pushes, spins and freezes box bodies through the platform's Rigidbody interface and
 * checks where the simulation takes them. Each test gets a fresh world with one floor, builds
 * crates with makeCrate, acts on the body or its transform, advances time in whole fixed steps,
 * and compares the result with a value worked out by hand. Data crosses both ways: steps write the
 * simulated pose to the transform, and game code's changes to the transform or to a collider must
 * reach the simulation. Several cases first wait until a body sleeps, because the change under
 * test has to wake it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::ForceMode;
using platform::Quaternion;
using platform::Rigidbody;
using platform::Vector3;

// Other tests here count 50 steps as one second, so a step is 0.02 s and adds about 0.196 m/s of
// gravity.
constexpr float kStep = platform::Time::kFixedStep;

// A floor whose top face is y = 0.
class RigidbodyTest : public ::testing::Test {
  protected:
    void SetUp() override { floor = &makeBox(ctx.world(), "Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    void step(int count = 1) { ctx.frames(count, kStep); }
    // Rounds to the nearest step, since a float quotient can fall just short of a whole number and
    // a plain cast would then lose a step: 0.5 s gives 25 steps.
    void seconds(float s) { step(static_cast<int>(std::lround(s / kStep))); }
    TestContext ctx;
    platform::GameObject* floor = nullptr;
};

TEST_F(RigidbodyTest, FallsFreelyThenComesToRestOnTheFloor) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 5, 0}, {1, 1, 1});
    seconds(0.5f);
    // Free fall: the transform follows the body every step.
    EXPECT_NEAR(crate.velocity().y, -9.81f * 0.5f, 0.15f);
    // The simulation adds up the fall step by step, so it lands a little off the exact 5 - 1.226 =
    // 3.774. If each step updates velocity before position, 25 steps drop 1.275 m, which the 0.1
    // tolerance takes in.
    EXPECT_NEAR(crate.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_EQ(crate.position(), crate.transform().position());
    // The remaining fall ends within about half a second; the rest of the time lets the crate
    // settle and go to sleep. Its centre then stands half its height, 0.5, above the floor.
    seconds(4);
    EXPECT_THAT(crate.transform().position(), VectorNear({0, 0.5f, 0}, 0.03f));
    EXPECT_LT(crate.velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::angle(crate.transform().rotation(), {}), 1.0f);
    EXPECT_TRUE(crate.isSleeping());
}

TEST_F(RigidbodyTest, VelocityMovesTheTransform) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 3, 0}, {1, 1, 1});
    crate.setUseGravity(false);
    // Slow, yet not so slow that it may be taken for resting.
    crate.setVelocity({0.3f, 0, -0.15f});
    // 5 s at 0.3 and -0.15 m/s gives the offsets 1.5 and -0.75. The velocity check afterwards also
    // rules out any noticeable default drag.
    seconds(5);
    EXPECT_THAT(crate.transform().position(), VectorNear({1.5f, 3, -0.75f}, 0.01f));
    EXPECT_THAT(crate.velocity(), VectorNear({0.3f, 0, -0.15f}, 1e-4f));
}

// A body that slides without turning keeps its rotation from step to step; one that game code turns
// mid-slide, or whose parent it turns, takes the new turn at once, exactly as the simulation holds it.
TEST_F(RigidbodyTest, ASlidingBodyTurnedByGameCodeTakesTheTurn) {
    // The holder has no body. It is there so that the crate's world rotation can change through
    // its parent, without a call on the crate itself.
    platform::GameObject& holder = ctx.world().createObject("Holder");
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 3, 0}, {1, 1, 1});
    crate.transform().setParent(&holder.transform());
    crate.setUseGravity(false);
    crate.setVelocity({0.5f, 0, 0});
    // Compares the transform's rotation with the one the body reports, so a turn that reached only
    // one of the two shows up.
    auto expectFollowsTheSimulation = [&](const char* when) {
        const Quaternion own = crate.transform().rotation(), simulated = crate.rotation();
        EXPECT_LT(Quaternion::angle(own, simulated), 0.01f) << when;
    };
    seconds(0.5f);
    // Compared with == below, not by angle: writing back a rotation recomputed at each step could
    // drift in the last bits even though nothing turned.
    const Quaternion resting = crate.transform().rotation();
    step(3);
    EXPECT_EQ(crate.transform().rotation(), resting) << "an unturned body keeps its rotation";
    const Quaternion turned = Quaternion::euler({0, 40, 0});
    crate.transform().setRotation(turned);
    step();
    EXPECT_LT(Quaternion::angle(crate.transform().rotation(), turned), 0.01f);
    expectFollowsTheSimulation("after game code turned the body");
    holder.transform().setRotation(Quaternion::euler({0, 0, 25}));
    // Read after the holder turns and before the step, so it is the world rotation the step has to
    // keep.
    const Quaternion turnedWithHolder = crate.transform().rotation();
    // Also read after the turn, because turning the holder swings the crate, 3 m up, sideways
    // around the holder's origin. An x from before the turn would say nothing about sliding.
    const float x = crate.transform().position().x;
    step();
    EXPECT_LT(Quaternion::angle(crate.transform().rotation(), turnedWithHolder), 0.01f);
    expectFollowsTheSimulation("after game code turned the holder");
    EXPECT_GT(crate.transform().position().x, x) << "still sliding";
}

TEST_F(RigidbodyTest, TeleportedBodyFallsFromItsNewPlace) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
    seconds(3);
    // The teleport has to wake the body; were the crate still awake here, the fall below would
    // prove less.
    ASSERT_TRUE(crate.isSleeping());
    crate.transform().setPosition({4, 3, 0});
    seconds(2);
    EXPECT_THAT(crate.transform().position(), VectorNear({4, 0.5f, 0}, 0.03f));
}

// One way of pushing and the speed it must give. The text names both the trace and the crate.
struct PushCase {
    const char* what;
    ForceMode mode;
    bool atPosition;
    // Velocity after one step for a push of 1 along x on a body of mass 2.
    float speed;
};

// With mass 2 and a step of 0.02 s, a push of 1 gives 1 / 2 * 0.02 = 0.01 m/s as a force, 0.02 as
// an acceleration, 0.5 as an impulse and 1 as a velocity change. Mass counts only for force and
// impulse, the step only for force and acceleration.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    const PushCase cases[] = {
        {"force", ForceMode::Force, false, 1.0f / 2 * kStep},
        {"acceleration", ForceMode::Acceleration, false, kStep},
        {"impulse", ForceMode::Impulse, false, 1.0f / 2},
        {"velocity change", ForceMode::VelocityChange, false, 1.0f},
        {"force at the centre", ForceMode::Force, true, 1.0f / 2 * kStep},
        {"acceleration at the centre", ForceMode::Acceleration, true, kStep},
        {"impulse at the centre", ForceMode::Impulse, true, 1.0f / 2},
        {"velocity change at the centre", ForceMode::VelocityChange, true, 1.0f},
    };
    float y = 2;
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier bodies stay in the world, so each new one starts 2 m higher, from y = 4 up, and
        // the one-metre crates never touch.
        y += 2;
        Rigidbody& body = makeCrate(ctx.world(), c.what, {0, y, 0}, {1, 1, 1}, 2.0f);
        body.setUseGravity(false);
        if (c.atPosition)
            body.addForceAtPosition({1, 0, 0}, body.transform().position(), c.mode);
        else
            body.addForce({1, 0, 0}, c.mode);
        step();
        EXPECT_THAT(body.velocity(), VectorNear({c.speed, 0, 0}, 1e-4f));
        // A push through the centre has no lever arm, so the cases that give a position must not
        // spin the body either.
        EXPECT_LT(body.angularVelocity().magnitude(), 1e-5f);
        // A force lasts one step; an impulse does not repeat.
        step();
        // A force that carried over into this second step would double the speed, from 0.01 to
        // 0.02.
        EXPECT_THAT(body.velocity(), VectorNear({c.speed, 0, 0}, 1e-4f));
    }
}

TEST_F(RigidbodyTest, PushOffCentreAlsoTurnsTheBody) {
    Rigidbody& door = makeCrate(ctx.world(), "Panel", {0, 3, 0}, {2, 1, 0.2f});
    door.setUseGravity(false);
    // Pushed forward at its right end, the panel turns its right end forward: about -y.
    door.addForceAtPosition({0, 0, 1}, {1, 3, 0}, ForceMode::Impulse);
    // The lever arm (1, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -1, 0). A uniform panel
    // of mass 1 has an inertia of about 0.34 around y, so the spin comes to nearly -3 rad/s; the
    // bound of -0.5 checks mainly its sign. The centre still gains the full 1 m/s.
    step();
    EXPECT_THAT(door.velocity(), VectorNear({0, 0, 1}, 1e-3f));
    EXPECT_LT(door.angularVelocity().y, -0.5f);
    EXPECT_NEAR(door.angularVelocity().x, 0, 1e-4f);
    EXPECT_NEAR(door.angularVelocity().z, 0, 1e-4f);
}

TEST_F(RigidbodyTest, DragSetsTheFallingSpeed) {
    // Without drag a body falls ever faster; with drag d it settles near g / d (give or take the gravity
    // of one step).
    const float drags[] = {1, 4, 16};
    float x = 0;
    for (float drag : drags) {
        SCOPED_TRACE(drag);
        x += 3;
        // High enough that no body reaches the floor within 5 s: even without drag it would fall
        // only about 123 m.
        Rigidbody& body = makeCrate(ctx.world(), "Leaf", {x, 200, 0}, {1, 1, 1});
        body.setDrag(drag);
        seconds(5);
        // The expected speeds are 9.81, about 2.45 and about 0.61 m/s. With drag 1 the body is
        // still some 0.7 % short of its limit after 5 s, well inside the 5 % share of the
        // tolerance.
        EXPECT_NEAR(-body.velocity().y, 9.81f / drag, 0.05f * 9.81f / drag + 9.81f * kStep);
        ctx.world().destroy(body.gameObject());
    }
}

TEST_F(RigidbodyTest, AngularDragSlowsSpin) {
    Rigidbody& slow = makeCrate(ctx.world(), "Slow", {0, 3, 0}, {1, 1, 1});
    Rigidbody& free = makeCrate(ctx.world(), "Free", {3, 3, 0}, {1, 1, 1});
    for (Rigidbody* b : {&slow, &free}) {
        b->setUseGravity(false);
        b->setAngularVelocity({0, 4, 0});
    }
    slow.setAngularDrag(2);
    // Set to zero outright, so that the comparison does not rest on the default angular drag.
    free.setAngularDrag(0);
    seconds(1);
    EXPECT_NEAR(free.angularVelocity().y, 4, 0.01f);
    // Drag 2 over one second leaves a share of e^-2, so 4 rad/s falls to about 0.54.
    EXPECT_NEAR(slow.angularVelocity().y, 4 * std::exp(-2.0f), 0.1f);
}

// One way of trying to turn a frozen body. The lambdas capture nothing, so a plain function
// pointer can hold them.
struct TurnCase {
    const char* what;
    void (*turn)(Rigidbody&);
};

TEST_F(RigidbodyTest, FrozenRotationIsNeverTurned) {
    const TurnCase cases[] = {
        {"torque",
         [](Rigidbody& b) {
             b.addTorque({0, 50, 0});
         }},
        {"torque acceleration",
         [](Rigidbody& b) {
             b.addTorque({0, 50, 0}, ForceMode::Acceleration);
         }},
        {"torque impulse",
         [](Rigidbody& b) {
             b.addTorque({0, 5, 0}, ForceMode::Impulse);
         }},
        {"angular velocity change",
         [](Rigidbody& b) {
             b.addTorque({0, 5, 0}, ForceMode::VelocityChange);
         }},
        {"angular velocity",
         [](Rigidbody& b) {
             b.setAngularVelocity({0, 5, 0});
         }},
        {"push off centre",
         [](Rigidbody& b) {
             // The point is in world space. This is the sixth case, whose crate stands at x = 8,
             // so the push lands 7 m to the side of its centre.
             b.addForceAtPosition({0, 0, 5}, {1, 3, 0}, ForceMode::Impulse);
         }},
        {"spinning when frozen",
         [](Rigidbody& b) {
             // Here the spin exists before the freeze, so freezing has to stop a turn under way as
             // well as refuse new ones.
             b.setFreezeRotation(false);
             b.setAngularVelocity({0, 5, 0});
             b.setFreezeRotation(true);
         }},
    };
    float x = -10;
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        x += 3;
        Rigidbody& body = makeCrate(ctx.world(), c.what, {x, 3, 0}, {1, 1, 1});
        body.setUseGravity(false);
        body.setFreezeRotation(true);
        c.turn(body);
        // Time enough to tell: a spin of 5 rad/s left running would turn the crate by about 2.5
        // rad.
        seconds(0.5f);
        EXPECT_LT(Quaternion::angle(body.transform().rotation(), {}), 0.01f);
    }
}

TEST_F(RigidbodyTest, FrozenRotationLandsOnAnEdgeWithoutTipping) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 3, 0}, {1, 1, 1});
    crate.transform().setRotation(Quaternion::euler(0, 0, 30));
    crate.setFreezeRotation(true);
    seconds(3);
    EXPECT_LT(Quaternion::angle(crate.transform().rotation(), Quaternion::euler(0, 0, 30)), 0.01f);
    // Lying flat, the centre would be at 0.5; balanced on its edge at 30 degrees it is at 0.5 *
    // (cos 30 + sin 30), about 0.68.
    EXPECT_GT(crate.transform().position().y, 0.5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionWithoutGravityAndPushes) {
    Rigidbody& pusher = makeCrate(ctx.world(), "Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    pusher.setIsKinematic(true);
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
    seconds(3);
    ASSERT_TRUE(crate.isSleeping());
    for (int i = 1; i <= 100; ++i) {
        // Each target is 0.03 m beyond the last, a speed of 1.5 m/s, and the hundredth is x = 1.
        // The faces start 1 m apart, so the pusher reaches the sleeping crate after about 33
        // steps.
        pusher.movePosition({-2 + 0.03f * static_cast<float>(i), 0.5f, 0});
        step();
    }
    // With the pusher at x = 1, two half-widths of 0.5 put the crate at 2 or beyond; the bound of
    // 1.9 below allows for slight overlap at the contact.
    EXPECT_THAT(pusher.transform().position(), VectorNear({1, 0.5f, 0}, 1e-4f));
    EXPECT_EQ(pusher.transform().rotation(), Quaternion{});
    // Woken and pushed ahead of the pusher, never through it.
    EXPECT_GT(crate.transform().position().x, 1.9f);
    // The simulation never moves a kinematic body on its own.
    const Vector3 rest = pusher.transform().position();
    seconds(1);
    EXPECT_EQ(pusher.transform().position(), rest);
}

TEST_F(RigidbodyTest, ColliderOnAChildBelongsToTheParentsBody) {
    // The shell hangs off to one side of the body's origin; the body balances on it all the same.
    const std::pair<const char*, bool> cases[] = {{"made below the body", false},
                                                  {"moved below the body", true}};
    float z = -4;
    for (const auto& [what, reparented] : cases) {
        SCOPED_TRACE(what);
        z += 4;
        platform::GameObject& barrel = ctx.world().createObject("Barrel");
        barrel.transform().setPosition({0, 3, z});
        Rigidbody& body = barrel.addComponent<Rigidbody>();
        platform::GameObject& shell = reparented ? ctx.world().createObject("Shell")
                                                 : ctx.world().createObject("Shell", &barrel.transform());
        // The shell covers x from 1 to 2 while the body's origin is at x = 0. Were the mass
        // centred on the origin, the barrel would tip over on landing.
        shell.transform().setPosition({1.5f, 3, z});
        auto& collider = shell.addComponent<platform::BoxCollider>();
        if (reparented) {
            shell.transform().setParent(&barrel.transform());
            // Applies the new parent at once, so that attachedRigidbody can be checked before any
            // step has run.
            ctx.world().physics().syncTransforms();
        }
        EXPECT_EQ(collider.attachedRigidbody(), &body);
        seconds(3);
        EXPECT_THAT(shell.transform().position(), VectorNear({1.5f, 0.5f, z}, 0.03f));
        EXPECT_LT(Quaternion::angle(barrel.transform().rotation(), {}), 1.0f);
        platform::RaycastHit hit;
        ASSERT_TRUE(ctx.world().physics().raycast({1.5f, 5, z}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, &collider);
        EXPECT_EQ(hit.rigidbody, &body);
        // The hit names the shell's collider, but its transform is that of the body's object, not
        // of the shell.
        EXPECT_EQ(hit.transform, &barrel.transform());
    }
}

TEST_F(RigidbodyTest, BodyWhoseColliderIsDisabledMidFallKeepsFalling) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 3, 0}, {1, 1, 1});
    auto& log = crate.gameObject().addComponent<ReportLog>();
    // After 20 steps the crate has dropped about 0.8 m and is still clear of the floor, so the log
    // can hold no landing yet.
    seconds(0.4f);
    const float speed = crate.velocity().y;
    crate.getComponent<platform::Collider>()->setEnabled(false);
    // Exact on purpose: taking the collider away must leave the body's motion untouched.
    EXPECT_EQ(crate.velocity().y, speed);
    seconds(1);
    // Nothing holds it up any more, nor does it meet the floor.
    EXPECT_NEAR(crate.velocity().y, speed - 9.81f, 0.2f);
    EXPECT_LT(crate.transform().position().y, -2);
    EXPECT_TRUE(log.lines.empty());
    platform::RaycastHit hit;
    // A shape left behind where the collider was switched off would lie above the floor and stop
    // this ray first.
    ASSERT_TRUE(ctx.world().physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, floor->getComponent<platform::Collider>());
}

TEST_F(RigidbodyTest, SleepingBodyFallsWhenTheFloorGoes) {
    Rigidbody& crate = makeCrate(ctx.world(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
    seconds(3);
    ASSERT_TRUE(crate.isSleeping());
    floor->getComponent<platform::Collider>()->setEnabled(false);
    seconds(1);
    // Falling 3.5 m takes about 0.85 s, so the crate must wake almost as soon as the floor's
    // collider goes.
    EXPECT_LT(crate.transform().position().y, -3);
}

}  // namespace
}  // namespace skraal::test
