/*
 * Keeps the settings shared by all joints and ties the component to its simulated constraint
 * through handle_, created on enable and destroyed on disable. Setters store the value and then
 * call settingsChanged(), as do those of the derived joints.
 */
#include "platform/physics/Joint.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace platform {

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
    // Without a handle there is nothing to update, so settings made before the joint is created
    // are just stored.
    if (handle_) world().services().physics->updateJoint(handle_);
}

void Joint::onEnable() {
    // The joint is created only if physicsFor() yields a service; otherwise enabling does nothing
    // more.
    if (Physics* physics = skraal::engine::physicsFor(*this, "Joint.onEnable")) physics->createJoint(*this);
}
void Joint::onDisable() {
    if (handle_) world().services().physics->destroyJoint(handle_);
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
