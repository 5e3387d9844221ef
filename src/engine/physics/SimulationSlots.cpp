/*
 * Ties the simulation's objects back to the game's: it finds the collider slot behind a Bullet
 * object and converts between an object's pose and the simulated one, which sits at the mass
 * centre and is turned to the mass axes. The two conversions undo each other through the same mass
 * frame.
 */
#include "engine/physics/SimulationSlots.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/WorldPoses.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace skraal::engine {

ColliderSlot::ColliderSlot() = default;
ColliderSlot::~ColliderSlot() = default;
BodySlot::BodySlot() = default;
BodySlot::~BodySlot() = default;

btTransform BodySlot::massFrame() const {
    return toBullet(massCenter, massAxes);
}

btTransform BodySlot::objectPose() const {
    // Most bodies are centred on their object: their pose is the object's, read every step.
    if (massCenter == platform::Vector3{} && massAxes == platform::Quaternion::identity())
        return body->getWorldTransform();
    // With the mass centre at (0, 1, 0) and no turn, a body simulated at (0, 5, 0) has its object
    // at (0, 4, 0).
    return body->getWorldTransform() * massFrame().inverse();
}

btTransform BodySlot::simulatedPose(const btTransform& pose) const {
    return pose * massFrame();
}

JointSlot::JointSlot() = default;
JointSlot::~JointSlot() = default;

ColliderSlot* slotOf(const btCollisionObject& object, int child) {
    // The bit tells which slot type the user pointer holds, so it must be tested before the cast.
    if (!(object.getUserIndex() & kBodyBit)) return static_cast<ColliderSlot*>(object.getUserPointer());
    auto* body = static_cast<BodySlot*>(object.getUserPointer());
    if (body->parts.empty()) return nullptr;
    // A child of -1 or past the end falls back on the first part.
    return body->parts[child >= 0 && static_cast<std::size_t>(child) < body->parts.size() ? child : 0];
}

btTransform colliderPose(const ColliderSlot& collider, WorldPoses* poses) {
    const platform::Transform& t = *collider.transform;
    const platform::Quaternion r = t.rotation();
    const platform::Vector3 p = poses ? poses->position(t) : t.position();
    // The offset is scaled but not yet turned, so the rotation is applied to it before the
    // position is added.
    return toBullet(p + r * ShapeBuilder::offset(*collider.collider), r);
}

btTransform bodyPose(const BodySlot& body, WorldPoses* poses) {
    const platform::Transform& t = *body.transform;
    return toBullet(poses ? poses->position(t) : t.position(), t.rotation());
}

}  // namespace skraal::engine
