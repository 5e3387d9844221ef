/*
 * Keeps a body's settings and velocities and passes its motion on to the physics service. The
 * handle decides where a value is found: with one, reads and forces go to the simulation; without
 * one, reads fall back on the stored velocities or the transform. Enabling has the service create
 * the body, and disabling copies its velocities back before destroying it.
 */
#include "platform/physics/Rigidbody.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace platform {

Physics& Rigidbody::physics() const {
    return *world().services().physics;
}

// A changed setting remakes the simulated body with it.
template <class V>
void changeSetting(Rigidbody& body, V& member, V value, BodyHandle handle) {
    // updateBody gets only the handle, so the new value is stored before the call. Setting the
    // value already held returns early and spares the remake.
    if (member == value) return;
    member = value;
    if (handle) body.world().services().physics->updateBody(handle);
}

void Rigidbody::setMass(float mass) {
    changeSetting(*this, mass_, mass, handle_);
}
void Rigidbody::setDrag(float drag) {
    changeSetting(*this, drag_, drag, handle_);
}
void Rigidbody::setAngularDrag(float drag) {
    changeSetting(*this, angularDrag_, drag, handle_);
}
void Rigidbody::setUseGravity(bool use) {
    changeSetting(*this, useGravity_, use, handle_);
}
void Rigidbody::setIsKinematic(bool kinematic) {
    changeSetting(*this, isKinematic_, kinematic, handle_);
}
void Rigidbody::setFreezeRotation(bool freeze) {
    changeSetting(*this, freezeRotation_, freeze, handle_);
}

Vector3 Rigidbody::velocity() const {
    // While the body is simulated, velocity_ holds what was last set or saved here, not what the
    // simulation has made of it since.
    return handle_ ? physics().bodyVelocity(handle_) : velocity_;
}

void Rigidbody::setVelocity(Vector3 velocity) {
    velocity_ = velocity;
    if (handle_) physics().setBodyVelocity(handle_, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    return handle_ ? physics().bodyAngularVelocity(handle_) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
    // A body with frozen rotation stores and sends zero spin, whatever was asked; unfreezing it
    // later does not bring the asked value back.
    angularVelocity_ = freezeRotation_ ? Vector3{} : velocity;
    if (handle_) physics().setBodyAngularVelocity(handle_, angularVelocity_);
}

Vector3 Rigidbody::position() const {
    return handle_ ? physics().bodyPosition(handle_) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return handle_ ? physics().bodyRotation(handle_) : transform().rotation();
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    // Without a simulated body the force is dropped, not saved for later; the next two methods do
    // the same.
    if (handle_) physics().addBodyForce(handle_, force, mode);
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (handle_) physics().addBodyForceAtPosition(handle_, force, worldPosition, mode);
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (handle_) physics().addBodyTorque(handle_, torque, mode);
}

void Rigidbody::movePosition(Vector3 position) {
    // Only a simulated kinematic body is moved by the service; otherwise the transform is written
    // directly. moveRotation chooses the same way.
    if (handle_ && isKinematic_) {
        physics().moveKinematicBody(handle_, position);
        return;
    }
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quaternion rotation) {
    if (handle_ && isKinematic_) {
        physics().turnKinematicBody(handle_, rotation);
        return;
    }
    transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    return handle_ && physics().bodySleeping(handle_);
}

void Rigidbody::wakeUp() {
    if (handle_) physics().wakeBody(handle_);
}

void Rigidbody::onEnable() {
    if (Physics* service = skraal::engine::physicsFor(*this, "Rigidbody.onEnable"))
        service->createBody(*this);
}
void Rigidbody::onDisable() {
    // Without a handle the stored velocities are already the ones to keep. With one, both must be
    // read before destroyBody, while the handle still names a body.
    if (!handle_) return;
    // Kept for when the body joins again.
    velocity_ = physics().bodyVelocity(handle_);
    angularVelocity_ = physics().bodyAngularVelocity(handle_);
    physics().destroyBody(handle_);
}

// Values set through reflection go through the same setters, so they too can remake the body or
// reach the simulation.
SKRAAL_CLASS(Rigidbody) {
    c.base<Behaviour>();
    c.property("mass", &Rigidbody::mass, &Rigidbody::setMass);
    c.property("drag", &Rigidbody::drag, &Rigidbody::setDrag);
    c.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
    c.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    c.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic);
    c.property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation);
    c.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    c.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

}  // namespace platform
