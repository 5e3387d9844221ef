#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"

namespace platform {

using skraal::engine::BulletPhysics;
using skraal::engine::fromBullet;
using skraal::engine::toBullet;

namespace {
// Kinematic bodies are moved by game code only; pushes do not move them.
btRigidBody* pushable(skraal::engine::BodySlot* slot) {
    if (!slot || slot->body->isKinematicObject()) return nullptr;
    slot->body->activate(true);
    return slot->body.get();
}
}  // namespace

// A changed setting remakes the simulated body with it.
template <class V>
void changeSetting(Rigidbody& body, V& member, V value, bool simulated) {
    if (member == value) return;
    member = value;
    if (simulated) BulletPhysics::of(body).applyBodySettings(body);
}

void Rigidbody::setMass(float mass) {
    changeSetting(*this, mass_, mass, slot_ != nullptr);
}
void Rigidbody::setDrag(float drag) {
    changeSetting(*this, drag_, drag, slot_ != nullptr);
}
void Rigidbody::setAngularDrag(float drag) {
    changeSetting(*this, angularDrag_, drag, slot_ != nullptr);
}
void Rigidbody::setUseGravity(bool use) {
    changeSetting(*this, useGravity_, use, slot_ != nullptr);
}
void Rigidbody::setIsKinematic(bool kinematic) {
    changeSetting(*this, isKinematic_, kinematic, slot_ != nullptr);
}
void Rigidbody::setFreezeRotation(bool freeze) {
    changeSetting(*this, freezeRotation_, freeze, slot_ != nullptr);
}

Vector3 Rigidbody::velocity() const {
    return slot_ ? fromBullet(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 velocity) {
    velocity_ = velocity;
    if (!slot_) return;
    slot_->body->setLinearVelocity(toBullet(velocity));
    slot_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return slot_ ? fromBullet(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
    angularVelocity_ = freezeRotation_ ? Vector3{} : velocity;
    if (!slot_) return;
    slot_->body->setAngularVelocity(toBullet(angularVelocity_));
    slot_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return slot_ ? fromBullet(slot_->objectPose().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return slot_ ? fromBullet(slot_->objectPose().getRotation()) : transform().rotation();
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = pushable(slot_);
    if (!body) return;
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    btRigidBody* body = pushable(slot_);
    if (!body) return;
    const btVector3 f = toBullet(force);
    const btVector3 arm = toBullet(worldPosition) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(f * mass_, arm);
            break;
    }
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = pushable(slot_);
    if (!body) return;
    const btVector3 t = toBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::movePosition(Vector3 position) {
    if (slot_ && isKinematic_) {
        btTransform pose = slot_->objectPose();
        pose.setOrigin(toBullet(position));
        slot_->body->setWorldTransform(slot_->simulatedPose(pose));
        slot_->hasKinematicTarget = true;
        return;
    }
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quaternion rotation) {
    if (slot_ && isKinematic_) {
        btTransform pose = slot_->objectPose();
        pose.setRotation(toBullet(rotation));
        slot_->body->setWorldTransform(slot_->simulatedPose(pose));
        slot_->hasKinematicTarget = true;
        return;
    }
    transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    return slot_ && !slot_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (slot_) slot_->body->activate(true);
}

void Rigidbody::onEnable() {
    BulletPhysics::of(*this).addBody(*this);
}
void Rigidbody::onDisable() {
    BulletPhysics::of(*this).removeBody(*this);
}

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
