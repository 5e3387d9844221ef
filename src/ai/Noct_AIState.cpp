/*
 * Gives the states their shared root motion and geometry helpers. The machine hands itself to a
 * state once and later calls the current state when the animator moves; the state then asks the
 * machine which root motion is requested.
 */
#include "ai/Noct_AIState.h"

#include <algorithm>

#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

using platform::Vector3;

void Noct_AIState::SetStateMachine(Noct_AIStateMachine* stateMachine) {
    _stateMachine = stateMachine;
}

void Noct_AIState::OnAnimatorUpdated() {
    Noct_AIStateMachine* machine = _stateMachine.get();
    if (!machine || !machine->animator()) return;
    platform::Animator& animator = *machine->animator();
    // Turns the frame's move into a velocity: 0.05 units in 0.02 seconds is 2.5 units per second.
    const float dt = world().time().deltaTime();
    // A frame without time (a paused game) has no speed to hand on.
    if (machine->useRootPosition() && machine->navAgent() && dt > 0.0f)
        machine->navAgent()->setVelocity(animator.deltaPosition() / dt);
    if (machine->useRootRotation()) machine->transform().setRotation(animator.rootRotation());
}

void Noct_AIState::ConvertSphereColliderToWorldSpace(const platform::SphereCollider* col, Vector3& pos,
                                                     float& radius) {
    pos = Vector3::zero();
    radius = 0.0f;
    if (!col) return;
    const Vector3 scale = col->transform().lossyScale();
    pos = col->transform().position() + Vector3::scale(col->center(), scale);
    // The largest axis scale counts: radius 2 at scale (1, 3, 2) becomes 6.
    radius = col->radius() * std::max({scale.x, scale.y, scale.z});
}

float Noct_AIState::FindSignedAngle(Vector3 fromVector, Vector3 toVector) {
    if (fromVector == toVector) return 0.0f;
    const float angle = Vector3::angle(fromVector, toVector);
    // The angle has no sign, so the cross product supplies it: from (0, 0, 1) to (1, 0, 0) its y
    // is 1, giving +90. Opposite level directions give +180.
    return Vector3::cross(fromVector, toVector).y >= 0.0f ? angle : -angle;
}

SKRAAL_CLASS(Noct_AIState) {
    c.base<platform::Behaviour>();
}
