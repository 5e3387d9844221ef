#include "engine/physics/JointBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeStops.h"
#include "platform/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

namespace skraal::engine {

using platform::Quaternion;
using platform::Vector3;

namespace {

float radians(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

// The joint's frame in A's and B's simulated frames: origin at the anchor, x along the axis, y towards
// swingAxis.
struct Frames {
    btTransform inA;
    btTransform inB;
};

Frames frames(const platform::Joint& joint, BodySlot& a, BodySlot* b, Vector3 swingAxis) {
    const platform::Transform& ta = a.rigidbody->transform();
    Vector3 x = joint.axis().normalized();
    if (x.sqrMagnitude() < 0.5f) x = Vector3::right();
    Vector3 y = Vector3::projectOnPlane(swingAxis, x).normalized();
    if (y.sqrMagnitude() < 0.5f)
        y = std::fabs(x.y) < 0.9f ? Vector3::projectOnPlane(Vector3::up(), x).normalized()
                                  : Vector3::projectOnPlane(Vector3::forward(), x).normalized();
    const Vector3 z = Vector3::cross(x, y);
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btTransform inObject(basis, toBullet(Vector3::scale(joint.anchor(), ta.lossyScale())));
    const btTransform worldFrame = a.objectPose() * inObject;
    Frames f;
    f.inA = a.massFrame().inverse() * inObject;
    f.inB = b ? b->body->getWorldTransform().inverse() * worldFrame : worldFrame;
    return f;
}

}  // namespace

std::unique_ptr<btTypedConstraint> JointBuilder::build(const platform::Joint& joint, BodySlot& a,
                                                       BodySlot* b) {
    // Without a connected body the joint holds on to the world.
    btRigidBody& other = b ? *b->body : btTypedConstraint::getFixedBody();
    if (auto* hinge = dynamic_cast<const platform::HingeJoint*>(&joint)) {
        const Frames f = frames(joint, a, b, Vector3::up());
        // Bullet turns hinges about the frame's z axis; ours is x, so rotate the frames onto it.
        const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        auto c = std::make_unique<btHingeConstraint>(*a.body, other, f.inA * toZ, f.inB * toZ);
        // A door that reaches its limit stops there rather than bouncing back.
        if (hinge->useLimits()) {
            c->setLimit(radians(hinge->limits().min), radians(hinge->limits().max), 1.0f, 0.3f, 0.0f);
            HingeStops::harden(*c);
        }
        return c;
    }
    auto& ragdoll = dynamic_cast<const platform::CharacterJoint&>(joint);
    Frames f = frames(joint, a, b, ragdoll.swingAxis());
    // Bullet's twist range is symmetric about the frames' rest; turning A's frame back by the middle of
    // our range centres it there.
    const float low = std::min(ragdoll.lowTwistLimit(), ragdoll.highTwistLimit());
    const float high = std::max(ragdoll.lowTwistLimit(), ragdoll.highTwistLimit());
    f.inA = f.inA * btTransform(btQuaternion(btVector3(1, 0, 0), -radians(0.5f * (low + high))));
    auto c = std::make_unique<btConeTwistConstraint>(*a.body, other, f.inA, f.inB);
    // Bullet's first swing span leans the twist axis towards the frame's y, which is our swingAxis.
    c->setLimit(radians(ragdoll.swing1Limit()), radians(ragdoll.swing2Limit()), radians(0.5f * (high - low)));
    return c;
}

}  // namespace skraal::engine
