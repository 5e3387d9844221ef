#include "engine/physics/SimulationSlots.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace skraal::engine {

ColliderSlot::ColliderSlot() = default;
ColliderSlot::~ColliderSlot() = default;
BodySlot::BodySlot() = default;
BodySlot::~BodySlot() = default;

btTransform BodySlot::massFrame() const {
    return toBullet(massCenter, massAxes);
}

btTransform BodySlot::objectPose() const {
    return body->getWorldTransform() * massFrame().inverse();
}

btTransform BodySlot::simulatedPose(const btTransform& pose) const {
    return pose * massFrame();
}

JointSlot::JointSlot() = default;
JointSlot::~JointSlot() = default;

}  // namespace skraal::engine
