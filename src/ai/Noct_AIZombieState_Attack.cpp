/*
 * Keeps the zombie striking for as long as it sees the player within melee range. OnEnterState
 * draws the first blow, OnUpdate draws another each frame it stays in this state, and OnExitState
 * sets the attack type back to 0. Losing reach leads to Pursuit, losing sight to Alerted.
 */
#include "ai/Noct_AIZombieState_Attack.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/World.h"

using platform::Vector3;

int Noct_AIZombieState_Attack::drawAttack() {
    // Zero is outside the range because OnExitState uses it to end the attack.
    return world().random().range(1, 100);
}

void Noct_AIZombieState_Attack::OnEnterState() {
    if (!enterState("Attack")) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    zombie.setSeeking(0);
    zombie.setFeeding(false);
    zombie.setAttackType(drawAttack());
    zombie.setSpeed(_speed);
    _currentLookAtWeight = 0;
}

void Noct_AIZombieState_Attack::OnExitState() {
    if (_zombieStateMachine) _zombieStateMachine->setAttackType(0);
}

AIStateType Noct_AIZombieState_Attack::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Attack;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    // Measured before the promotion below, so the speed follows the target held since the last
    // update. With the default distance of 1, a target 0.8 away gives speed 0.
    const float toTarget = Vector3::distance(zombie.transform().position(), zombie.targetPosition());
    zombie.setSpeed(toTarget < _stoppingDistance ? 0.0f : _speed);
    if (zombie.VisualThreat.type() == AITargetType::Visual_Player) {
        promote(zombie.VisualThreat);
        if (!zombie.inMeleeRange()) return AIStateType::Pursuit;
        turnTowards(flatDirectionToTarget(), _slerpSpeed);
        zombie.setAttackType(drawAttack());
        return AIStateType::Attack;
    }
    // Without a player in sight, the zombie faces the position it last held as target before it
    // starts to search.
    face(flatDirectionToTarget());
    return AIStateType::Alerted;
}

void Noct_AIZombieState_Attack::OnAnimatorIKUpdated() {
    lookAtTarget(_currentLookAtWeight, _lookAtWeight, _lookAtAngleThreshold);
}

SKRAAL_CLASS(Noct_AIZombieState_Attack) {
    c.base<Noct_AIZombieState>();
    c.field("_speed", &Noct_AIZombieState_Attack::_speed);
    c.field("_stoppingDistance", &Noct_AIZombieState_Attack::_stoppingDistance);
    c.field("_lookAtWeight", &Noct_AIZombieState_Attack::_lookAtWeight);
    c.field("_lookAtAngleThreshold", &Noct_AIZombieState_Attack::_lookAtAngleThreshold);
    c.field("_slerpSpeed", &Noct_AIZombieState_Attack::_slerpSpeed);
}
