#pragma once
// One state of an enemy brain (idle, patrol, ...), a behaviour on the enemy's root object beside its
// machine. The machine runs only its current state, once a frame, and forwards the sensor, destination
// and animation reports to it. Concrete states derive from it.
#include "ai/AIStateType.h"
#include "ai/AITriggerEventType.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

class Noct_AIStateMachine;

class Noct_AIState : public platform::Behaviour {
  public:
    platform::Ref<Noct_AIStateMachine> _stateMachine;

    // Called once, by the machine that collected this state.
    virtual void SetStateMachine(Noct_AIStateMachine* stateMachine);
    virtual void OnEnterState() {}
    virtual void OnExitState() {}
    virtual void OnAnimatorIKUpdated() {}
    virtual void OnTriggerEvent(AITriggerEventType /*eventType*/, platform::Collider& /*other*/) {}
    // The enemy's body reached the target sphere (true) or left it (false).
    virtual void OnDestinationReached(bool /*isReached*/) {}
    virtual AIStateType GetStateType() = 0;
    // Runs the state for one frame; returns the type the machine is to be in.
    virtual AIStateType OnUpdate() = 0;
    // Root motion: while requested, the animation's move drives the navigation agent and its turn the
    // enemy.
    virtual void OnAnimatorUpdated();

    // The world centre (the local centre scaled, not turned) and radius of a sphere; zero and 0 for none.
    static void ConvertSphereColliderToWorldSpace(const platform::SphereCollider* col, platform::Vector3& pos,
                                                  float& radius);
    // Degrees from one direction to the other, positive when turning right about the up axis.
    static float FindSignedAngle(platform::Vector3 fromVector, platform::Vector3 toVector);
};
