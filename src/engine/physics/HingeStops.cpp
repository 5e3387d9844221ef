#include "engine/physics/HingeStops.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace skraal::engine {

namespace {

// Radians within which a hinge counts as on its stop.
constexpr btScalar kOnTheStop = 0.01f;

// How fast the body will turn about the hinge line in the coming step: its momentum, with what the
// step's forces and gravity add, as the hinge lets it move (about that line alone). Its own velocities
// do not tell: a push or a drag sets them as if the body were free.
btScalar turnRate(const btRigidBody& body, const btVector3& pivot, const btVector3& axis, float seconds) {
    if (body.isStaticOrKinematicObject()) return body.getAngularVelocity().dot(axis);
    const btScalar mass = 1 / body.getInvMass();
    const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
    const btVector3 velocity =
        body.getLinearVelocity() + (body.getTotalForce() * body.getInvMass() + body.getGravity()) * seconds;
    const btVector3 spin = inertia * body.getAngularVelocity() + body.getTotalTorque() * seconds;
    const btVector3 lever = axis.cross(body.getCenterOfMassPosition() - pivot);
    const btScalar resistance = mass * lever.length2() + axis.dot(inertia * axis);
    return resistance > 0 ? (mass * velocity.dot(lever) + spin.dot(axis)) / resistance : 0;
}

// The hinge's angle once A has turned by `turn` radians about the hinge line, B staying where it is.
btScalar angleAfter(btHingeConstraint& hinge, const btVector3& pivot, const btVector3& axis, btScalar turn) {
    const btTransform& a = hinge.getRigidBodyA().getCenterOfMassTransform();
    const btQuaternion rotation(axis, turn);
    const btTransform turned(rotation * a.getRotation(), pivot + quatRotate(rotation, a.getOrigin() - pivot));
    return hinge.getHingeAngle(turned, hinge.getRigidBodyB().getCenterOfMassTransform());
}

}  // namespace

void HingeStops::harden(btHingeConstraint& hinge) {
    // The motor that brings a hinge onto its stop shares the stop's row, and Bullet scales what it may
    // do near a limit by the stop's error reduction: at 1 it arrives in the step, no sooner, no later.
    hinge.setParam(BT_CONSTRAINT_STOP_ERP, 1.0f);
}

void HingeStops::brace(btHingeConstraint& hinge, float seconds) {
    if (!hinge.hasLimit() || seconds <= 0.0f || hinge.getEnableAngularMotor()) return;
    const btRigidBody& a = hinge.getRigidBodyA();
    const btRigidBody& b = hinge.getRigidBodyB();
    if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) return;
    const btScalar low = hinge.getLowerLimit(), high = hinge.getUpperLimit();
    const btScalar now = hinge.getHingeAngle();
    // Well past a stop, its own row takes it back. On it (a braced step ends there, still moving), the
    // motor holds it: whether Bullet's row takes a hinge right on its stop as past it is a rounding.
    if (now < low - kOnTheStop || now > high + kOnTheStop) return;
    const btTransform& frame = a.getCenterOfMassTransform();
    const btVector3 pivot = frame * hinge.getAFrame().getOrigin();
    const btVector3 axis = frame.getBasis() * hinge.getAFrame().getBasis().getColumn(2);
    const btScalar rate = turnRate(a, pivot, axis, seconds) - turnRate(b, pivot, axis, seconds);
    const btScalar next = angleAfter(hinge, pivot, axis, rate * seconds);
    // A body the step would not turn (one without a usable inertia) is left to the stop's own row.
    if (!std::isfinite(next) || (next >= low && next <= high)) return;
    hinge.setMotorTarget(next > high ? high : low, seconds);
    hinge.setMaxMotorImpulse(BT_LARGE_FLOAT);
    hinge.enableMotor(true);
    braced_.push_back(&hinge);
}

void HingeStops::release() {
    for (btHingeConstraint* hinge : braced_) hinge->enableMotor(false);
    braced_.clear();
}

}  // namespace skraal::engine
