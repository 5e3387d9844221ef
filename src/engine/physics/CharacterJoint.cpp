/*
 * Stores a character joint's swing axis and its twist and swing limits in degrees, and registers
 * them as properties. Every setter writes its field first and then calls settingsChanged(), which
 * passes the change on only while the joint has a simulation handle.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/Reflection.h"

namespace platform {

void CharacterJoint::setSwingAxis(Vector3 axis) {
    swingAxis_ = axis;
    settingsChanged();
}
// The two twist limits may come in either order, as the joint builder sorts them: 70 and -20 give
// a middle of 25 and a half-range of 45.
void CharacterJoint::setLowTwistLimit(float degrees) {
    lowTwistLimit_ = degrees;
    settingsChanged();
}
void CharacterJoint::setHighTwistLimit(float degrees) {
    highTwistLimit_ = degrees;
    settingsChanged();
}
void CharacterJoint::setSwing1Limit(float degrees) {
    swing1Limit_ = degrees;
    settingsChanged();
}
void CharacterJoint::setSwing2Limit(float degrees) {
    swing2Limit_ = degrees;
    settingsChanged();
}

SKRAAL_CLASS(CharacterJoint) {
    c.base<Joint>();
    c.property("swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::setSwingAxis);
    c.property("lowTwistLimit", &CharacterJoint::lowTwistLimit, &CharacterJoint::setLowTwistLimit);
    c.property("highTwistLimit", &CharacterJoint::highTwistLimit, &CharacterJoint::setHighTwistLimit);
    c.property("swing1Limit", &CharacterJoint::swing1Limit, &CharacterJoint::setSwing1Limit);
    c.property("swing2Limit", &CharacterJoint::swing2Limit, &CharacterJoint::setSwing2Limit);
}

}  // namespace platform
