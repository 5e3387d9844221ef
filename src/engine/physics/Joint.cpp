#include "platform/physics/Joint.h"

#include "engine/physics/BulletPhysics.h"
#include "platform/Reflection.h"

namespace platform {

using skraal::engine::BulletPhysics;

// Lets the registry copy the body reference as a reference (remapped inside an instantiated copy).
struct JointFields {
    static auto connectedBody() { return &Joint::connectedBody_; }
};

void Joint::setConnectedBody(Ref<Rigidbody> body) {
    connectedBody_ = body;
    settingsChanged();
}

void Joint::setAnchor(Vector3 anchor) {
    anchor_ = anchor;
    settingsChanged();
}

void Joint::setAxis(Vector3 axis) {
    axis_ = axis;
    settingsChanged();
}

void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    settingsChanged();
}

void Joint::settingsChanged() {
    if (slot_) BulletPhysics::of(*this).rebuildJoint(*this);
}

void Joint::onEnable() {
    BulletPhysics::of(*this).addJoint(*this);
}
void Joint::onDisable() {
    BulletPhysics::of(*this).removeJoint(*this);
}

SKRAAL_CLASS(JointLimits) {
    c.field("min", &JointLimits::min);
    c.field("max", &JointLimits::max);
}

SKRAAL_CLASS(Joint) {
    c.base<Behaviour>();
    c.field("connectedBody", JointFields::connectedBody());
    c.property("anchor", &Joint::anchor, &Joint::setAnchor);
    c.property("axis", &Joint::axis, &Joint::setAxis);
    c.property("enableCollision", &Joint::enableCollision, &Joint::setEnableCollision);
}

}  // namespace platform
