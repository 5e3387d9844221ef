/*
 * Holds a hinge's limits, in degrees, and reads its current angle from the simulation. The limits
 * take effect only while useLimits is on, but changing either setting notifies the joint.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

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
    // A hinge outside the simulation reports an angle of 0.
    const JointHandle handle = simulationHandle();
    return handle ? world().services().physics->hingeAngle(handle) : 0.0f;
}

SKRAAL_CLASS(HingeJoint) {
    c.base<Joint>();
    c.property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits);
    c.property("limits", &HingeJoint::limits, &HingeJoint::setLimits);
}

}  // namespace platform
