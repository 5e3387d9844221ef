#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/SimulationSlots.h"
#include "platform/Reflection.h"

namespace platform {

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    settingsChanged();
}

void HingeJoint::setLimits(JointLimits limits) {
    limits_ = limits;
    settingsChanged();
}

float HingeJoint::angle() const {
    auto* slot = simulationSlot();
    auto* hinge = slot ? dynamic_cast<btHingeConstraint*>(slot->constraint.get()) : nullptr;
    return hinge ? hinge->getHingeAngle() * 180.0f / SIMD_PI : 0.0f;
}

SKRAAL_CLASS(HingeJoint) {
    c.base<Joint>();
    c.property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits);
    c.property("limits", &HingeJoint::limits, &HingeJoint::setLimits);
}

}  // namespace platform
