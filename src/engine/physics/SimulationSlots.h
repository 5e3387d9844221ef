#pragma once
// What the simulation keeps for each simulated collider, body and joint (owned by BulletPhysics).
#include <LinearMath/btMatrix3x3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btStridingMeshInterface;
class btTransform;
class btTypedConstraint;

namespace platform {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
}  // namespace platform

namespace skraal::engine {

struct BodySlot;
struct SyncWatch;

// Bits of btCollisionObject::getUserIndex() that the pair filter and the queries read.
enum ObjectBits : int {
    kTriggerBit = 1,  // a trigger volume
    kMovingBit = 2,   // a body, a collider of a body or a character mover (scenery is not)
    kDynamicBit = 4,  // moved by the simulation
    kBodyBit = 8,     // the user pointer is a BodySlot, otherwise a ColliderSlot
};

struct ColliderSlot {
    ColliderSlot();
    ~ColliderSlot();
    platform::Collider* collider = nullptr;
    // The collider's transform and object, read by the sync every step without going through it.
    const platform::Transform* transform = nullptr;
    const platform::GameObject* gameObject = nullptr;
    // The body it moves with, or null for scenery.
    BodySlot* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data a mesh shape refers to.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    // Its own collision object; null while it is part of its body's compound shape.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;
    int layer = 0;
    // The parent the collider had when it was placed: a new one may bring it to another body.
    const platform::Transform* seenParent = nullptr;
    unsigned seenVersion = 0;
    platform::Vector3 builtScale{1, 1, 1};
    // Set while its exits are being reported, so a receiver cannot remove it twice.
    bool removing = false;
    // Its transform's watch (TransformSync), and its place in the list of colliders: the sync visits
    // the changed ones in that order.
    SyncWatch* watch = nullptr;
    std::uint64_t order = 0;
    bool inCompound() const { return !object && body; }
};

struct BodySlot {
    BodySlot();
    ~BodySlot();
    platform::Rigidbody* rigidbody = nullptr;
    // The body's transform, read by the sync every step without going through the body.
    platform::Transform* transform = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The colliders in the compound, by child index.
    std::vector<ColliderSlot*> parts;
    // The simulated body sits at the parts' centre of mass, turned to their principal axes; this is
    // that frame in the space of the object's transform.
    platform::Vector3 massCenter{};
    platform::Quaternion massAxes{};
    btTransform massFrame() const;
    // The pose of the object's transform according to the simulation, and the simulated pose for one.
    btTransform objectPose() const;
    btTransform simulatedPose(const btTransform& objectPose) const;
    unsigned seenVersion = 0;
    // Parents write their pose back before their children: the list of bodies runs by depth, then by
    // order of joining.
    int depth = 0;
    std::uint64_t order = 0;
    SyncWatch* watch = nullptr;
    platform::Vector3 velocityBeforeStep{};
    // movePosition of a kinematic body: the transform follows the body after the step.
    bool hasKinematicTarget = false;
    // The turn the simulation last wrote to the transform and the transform's version right after that
    // write (valid once rotationWritten): while both hold, the rotation need not be converted again.
    btMatrix3x3 writtenBasis;
    unsigned writtenVersion = 0;
    bool rotationWritten = false;
};

struct JointSlot {
    JointSlot();
    ~JointSlot();
    platform::Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* bodyA = nullptr;
    BodySlot* bodyB = nullptr;
};

// The collider behind a collision object: its own slot, or for a body the part at this child index
// (the first for an index out of range; null for a body without parts).
ColliderSlot* slotOf(const btCollisionObject& object, int child);

class WorldPoses;

// Where the simulation puts a collider and a body, from their transforms (through the poses of a sync
// pass where one is given).
btTransform colliderPose(const ColliderSlot& collider, WorldPoses* poses = nullptr);
btTransform bodyPose(const BodySlot& body, WorldPoses* poses = nullptr);

}  // namespace skraal::engine
