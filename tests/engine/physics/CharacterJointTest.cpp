#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::CharacterJoint;
using platform::Quaternion;
using platform::Rigidbody;
using platform::Vector3;

constexpr float kStep = platform::Time::kFixedStep;
constexpr float kLimb = 0.5f;
// The twist axis runs down each limb; swing1 leans it towards x, swing2 towards z.
const Vector3 kAxis{0, -1, 0};
const Vector3 kSwingAxis{1, 0, 0};
constexpr float kLowTwist = -10, kHighTwist = 40, kSwing1 = 20, kSwing2 = 50;

// A limb as a skeleton has it: the object's origin on the joint, the capsule hanging below it.
struct Limb {
    Rigidbody* body;
    CharacterJoint* joint;
    Quaternion restFromParent;
};

// A kinematic pelvis with a chain of limbs hanging from it, each jointed to the one above.
struct Ragdoll {
    Rigidbody* pelvis;
    std::vector<Limb> limbs;
};

Ragdoll makeRagdoll(platform::World& world, int limbCount, Quaternion pelvisRotation = {}) {
    Ragdoll r;
    r.pelvis = &makeCrate(world, "Pelvis", {0, 4, 0}, {0.4f, 0.2f, 0.3f});
    r.pelvis->setIsKinematic(true);
    r.pelvis->transform().setRotation(pelvisRotation);
    platform::Transform* parent = &r.pelvis->transform();
    Rigidbody* above = r.pelvis;
    for (int i = 0; i < limbCount; ++i) {
        platform::GameObject& o = world.createObject("Limb" + std::to_string(i), parent);
        o.transform().setLocalPosition({0, i == 0 ? -0.1f : -kLimb, 0});
        auto& capsule = o.addComponent<platform::CapsuleCollider>();
        capsule.setRadius(0.06f);
        capsule.setHeight(kLimb - 0.02f);
        capsule.setCenter({0, -kLimb / 2, 0});
        auto& body = o.addComponent<Rigidbody>();
        body.setMass(3);
        auto& joint = o.addComponent<CharacterJoint>();
        joint.setConnectedBody(above);
        joint.setAxis(kAxis);
        joint.setSwingAxis(kSwingAxis);
        joint.setLowTwistLimit(kLowTwist);
        joint.setHighTwistLimit(kHighTwist);
        joint.setSwing1Limit(kSwing1);
        joint.setSwing2Limit(kSwing2);
        r.limbs.push_back(
            {&body, &joint, Quaternion::inverse(above->transform().rotation()) * o.transform().rotation()});
        parent = &o.transform();
        above = &body;
    }
    return r;
}

// How far a limb has turned from its rest pose against the body above, in the joint's terms (degrees).
struct Turn {
    float swing1;
    float swing2;
    float twist;
};

Turn turnOf(const Limb& limb, const Rigidbody& above) {
    const Quaternion now =
        Quaternion::inverse(above.transform().rotation()) * limb.body->transform().rotation();
    const Quaternion d = Quaternion::inverse(limb.restFromParent) * now;
    const Vector3 moved = d * kAxis;
    const Vector3 across = Vector3::cross(kAxis, kSwingAxis);
    const float toSwing = std::atan2(Vector3::dot(moved, kSwingAxis), Vector3::dot(moved, kAxis));
    const float toAcross = std::atan2(Vector3::dot(moved, across), Vector3::dot(moved, kAxis));
    const Quaternion twist = Quaternion::inverse(Quaternion::fromToRotation(kAxis, moved)) * d;
    const float twistAngle = 2 * std::atan2(Vector3::dot({twist.x, twist.y, twist.z}, kAxis), twist.w);
    constexpr float deg = 180.0f / 3.14159265f;
    return {toSwing * deg, toAcross * deg, std::remainder(twistAngle * deg, 360.0f)};
}

// Each limb's origin against the point of the body above where it was jointed.
void expectJoined(const Ragdoll& r, int step) {
    const Rigidbody* above = r.pelvis;
    for (const Limb& limb : r.limbs) {
        const Vector3 joint = above->transform().transformPoint(above == r.pelvis ? Vector3{0, -0.1f, 0}
                                                                                  : Vector3{0, -kLimb, 0});
        EXPECT_LT((limb.body->transform().position() - joint).magnitude(), 0.05f)
            << limb.body->name() << " step " << step;
        above = limb.body;
    }
}

void expectWithinLimits(const Ragdoll& r, int step) {
    const Rigidbody* above = r.pelvis;
    for (const Limb& limb : r.limbs) {
        const Turn t = turnOf(limb, *above);
        EXPECT_LE(std::fabs(t.swing1), kSwing1 + 3) << limb.body->name() << " step " << step;
        EXPECT_LE(std::fabs(t.swing2), kSwing2 + 3) << limb.body->name() << " step " << step;
        EXPECT_GE(t.twist, kLowTwist - 3) << limb.body->name() << " step " << step;
        EXPECT_LE(t.twist, kHighTwist + 3) << limb.body->name() << " step " << step;
        above = limb.body;
    }
}

TEST(CharacterJoints, ChainOnAStaggeringKinematicBodyStaysJoinedAndEndsWithinLimits) {
    TestContext ctx;
    Ragdoll r = makeRagdoll(ctx.world(), 3);
    for (int i = 0; i < 200; ++i) {
        const float s = static_cast<float>(i) * kStep;
        // A stagger: a stride back and forth, a bob and a turn of the hips.
        r.pelvis->movePosition(
            {0.5f * std::sin(3 * s), 4 + 0.1f * std::sin(7 * s), 0.5f * (std::cos(2 * s) - 1)});
        r.pelvis->moveRotation(Quaternion::euler(0, 40 * std::sin(2 * s), 0));
        ctx.frames(1, kStep);
        expectJoined(r, i);
    }
    // Whipped about, the limbs may overshoot their limits for a moment; once the hips stop they are
    // back within them.
    ctx.frames(100, kStep);
    expectJoined(r, 300);
    expectWithinLimits(r, 300);
}

TEST(CharacterJoints, LimbHeldOutSwingsDownUnderItsWeight) {
    // The pelvis lies on its side, so the limbs start out level; gravity lowers them to their swing limit.
    TestContext ctx;
    Ragdoll r = makeRagdoll(ctx.world(), 1, Quaternion::euler(0, 0, 90));
    ctx.frames(150, kStep);
    const Turn t = turnOf(r.limbs[0], *r.pelvis);
    EXPECT_NEAR(std::fabs(t.swing1), kSwing1, 3);
    expectJoined(r, 150);
}

TEST(CharacterJoints, LimbWithoutConnectedBodyHangsFromTheWorld) {
    TestContext ctx;
    platform::GameObject& o = ctx.world().createObject("Arm");
    o.transform().setPosition({2, 4, 1});
    auto& capsule = o.addComponent<platform::CapsuleCollider>();
    capsule.setRadius(0.06f);
    capsule.setHeight(kLimb);
    capsule.setCenter({0, -kLimb / 2, 0});
    o.addComponent<Rigidbody>();
    o.addComponent<CharacterJoint>().setAxis(kAxis);
    ctx.frames(100, kStep);
    EXPECT_LT((o.transform().position() - Vector3{2, 4, 1}).magnitude(), 0.02f);
    EXPECT_LT(Vector3::angle(o.transform().up(), Vector3::up()), 3.0f);
}

struct LimitCase {
    const char* what;
    Vector3 spin;  // in the limb's rest space
    float Turn::*measured;
    float limit;
};

TEST(CharacterJoints, ForcedLimbStopsAtEachLimit) {
    const Vector3 across = Vector3::cross(kAxis, kSwingAxis);
    const LimitCase cases[] = {
        {"twisted forward", kAxis, &Turn::twist, kHighTwist},
        {"twisted back", -kAxis, &Turn::twist, kLowTwist},
        {"leaned towards the swing axis", Vector3::cross(kAxis, kSwingAxis), &Turn::swing1, kSwing1},
        {"leaned across", Vector3::cross(kAxis, across), &Turn::swing2, kSwing2},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext ctx;
        Ragdoll r = makeRagdoll(ctx.world(), 1);
        Limb& limb = r.limbs[0];
        limb.body->setUseGravity(false);
        for (int i = 0; i < 100; ++i) {
            limb.body->addTorque(limb.body->transform().rotation() * (c.spin * 40.0f),
                                 platform::ForceMode::Acceleration);
            ctx.frames(1, kStep);
        }
        const Turn t = turnOf(limb, *r.pelvis);
        EXPECT_NEAR(std::fabs(t.*c.measured), std::fabs(c.limit), 3);
        if (c.measured == &Turn::twist) {
            EXPECT_GT(t.twist * c.limit, 0) << "turned the way it was forced";
        }
        expectWithinLimits(r, 100);
    }
}

}  // namespace
}  // namespace skraal::test
