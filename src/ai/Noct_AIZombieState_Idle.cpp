/*
 * Holds the zombie still for a random time while it watches for threats. OnEnterState draws that
 * time, zeroes the movement values and clears the target, and OnUpdate leaves as soon as something
 * is noticed or the time is up. The order of the checks is the order of importance: player, light,
 * sound, food.
 */
#include "ai/Noct_AIZombieState_Idle.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Navigation.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void Noct_AIZombieState_Idle::OnEnterState() {
    if (!enterState("Idle")) return;
    _idleTime = world().random().range(_idleTimeRange.x, _idleTimeRange.y);
    _timer = 0;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    zombie.setSpeed(0);
    zombie.setSeeking(0);
    zombie.setFeeding(false);
    zombie.setAttackType(0);
    zombie.ClearTarget();
}

AIStateType Noct_AIZombieState_Idle::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Idle;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    switch (zombie.VisualThreat.type()) {
        case AITargetType::Visual_Player:
            promote(zombie.VisualThreat);
            return AIStateType::Pursuit;
        case AITargetType::Visual_Light:
            promote(zombie.VisualThreat);
            return AIStateType::Alerted;
        default:
            break;
    }
    if (zombie.AudioThreat.type() == AITargetType::Audio) {
        promote(zombie.AudioThreat);
        return AIStateType::Alerted;
    }
    // Food is checked apart from the other sights so that a sound goes before it.
    if (zombie.VisualThreat.type() == AITargetType::Visual_Food) {
        promote(zombie.VisualThreat);
        return AIStateType::Pursuit;
    }
    _timer += world().time().deltaTime();
    if (_timer > _idleTime) {
        // The path is requested here, but Alerted comes first to turn the zombie towards it before
        // Patrol walks.
        setDestination(zombie.GetWaypointPosition(false));
        resumeAgent();
        return AIStateType::Alerted;
    }
    return AIStateType::Idle;
}

SKRAAL_CLASS(Noct_AIZombieState_Idle) {
    c.base<Noct_AIZombieState>();
    c.field("_idleTimeRange", &Noct_AIZombieState_Idle::_idleTimeRange);
}
