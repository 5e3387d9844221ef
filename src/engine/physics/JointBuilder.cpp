#include "engine/physics/JointBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "platform/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

namespace skraal::physics {

using platform::Quaternion;
using platform::Vector3;

namespace {

float radians(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

// The joint's frame in A's and B's body space: origin at the anchor, x along the axis, y towards swingAxis.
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
    Frames f;
    f.inA = btTransform(basis, toBullet(Vector3::scale(joint.anchor(), ta.lossyScale())));
    const btTransform worldA = toBullet(ta.position(), ta.rotation());
    const btTransform worldFrame = worldA * f.inA;
    const btTransform worldB =
        b ? toBullet(b->rigidbody->transform().position(), b->rigidbody->transform().rotation())
          : btTransform::getIdentity();
    f.inB = worldB.inverse() * worldFrame;
    return f;
}

}  // namespace

std::unique_ptr<btTypedConstraint> JointBuilder::build(const platform::Joint& joint, BodySlot& a,
                                                       BodySlot* b) {
    if (auto* hinge = dynamic_cast<const platform::HingeJoint*>(&joint)) {
        const Frames f = frames(joint, a, b, Vector3::up());
        // Bullet turns hinges about the frame's z axis; ours is x, so rotate the frames onto it.
        const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        std::unique_ptr<btHingeConstraint> c =
            b ? std::make_unique<btHingeConstraint>(*a.body, *b->body, f.inA * toZ, f.inB * toZ)
              : std::make_unique<btHingeConstraint>(*a.body, f.inA * toZ);
        if (hinge->useLimits()) c->setLimit(radians(hinge->limits().min), radians(hinge->limits().max));
        return c;
    }
    auto& ragdoll = dynamic_cast<const platform::CharacterJoint&>(joint);
    const Frames f = frames(joint, a, b, ragdoll.swingAxis());
    auto c = b ? std::make_unique<btConeTwistConstraint>(*a.body, *b->body, f.inA, f.inB)
               : std::make_unique<btConeTwistConstraint>(*a.body, f.inA);
    // Bullet's twist range is symmetric: use the wider of the two twist limits.
    const float twist = std::max(std::fabs(ragdoll.lowTwistLimit()), std::fabs(ragdoll.highTwistLimit()));
    c->setLimit(radians(ragdoll.swing2Limit()), radians(ragdoll.swing1Limit()), radians(twist));
    return c;
}

}  // namespace skraal::physics
