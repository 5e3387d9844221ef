/*
 * Runs the zombie after its current target and decides when the chase ends. OnUpdate checks the
 * time limit, then arrival, then whether the agent's path is usable, then sets speed and facing,
 * and only then lets followThreats weigh what is seen and heard against the target. A path is
 * planned on entry and afterwards by repathTowards, which limits how often that happens. Arrival
 * leads to Attack, Feeding or Alerted, depending on the target.
 */
#include "ai/Noct_AIZombieState_Pursuit.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Navigation.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void Noct_AIZombieState_Pursuit::OnEnterState() {
    if (!enterState("Pursuit")) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    zombie.setSeeking(0);
    zombie.setFeeding(false);
    zombie.setAttackType(0);
    _timer = 0;
    _repathTimer = 0;
    setDestination(zombie.targetPosition());
    resumeAgent();
    _currentLookAtWeight = 0;
}

AIStateType Noct_AIZombieState_Pursuit::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Pursuit;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const float dt = world().time().deltaTime();
    _timer += dt;
    _repathTimer += dt;
    // The time counts from entry and is not extended by seeing the target again, so with the
    // default a chase lasts at most about 40 seconds before Patrol.
    if (_timer > _maxDuration) return AIStateType::Patrol;

    const AITargetType target = zombie.targetType();
    if (target == AITargetType::Visual_Player && zombie.inMeleeRange()) return AIStateType::Attack;
    if (zombie.isTargetReached()) {
        if (target == AITargetType::Audio || target == AITargetType::Visual_Light) {
            // A sound or light that has been reached holds nothing more, so it is dropped and
            // Alerted starts without it as target.
            zombie.ClearTarget();
            return AIStateType::Alerted;
        }
        if (target == AITargetType::Visual_Food) {
            world().log().info("Food Reached");
            return AIStateType::Feeding;
        }
    }

    platform::NavMeshAgent* agent = zombie.navAgent();
    if (!agent) return AIStateType::Alerted;
    if (agent->isPathStale()) return AIStateType::Alerted;
    // No path is a failure only when none is being planned; right after setDestination the agent
    // may still be working on it.
    if (!agent->hasPath() && !agent->pathPending()) return AIStateType::Alerted;
    // A path still being planned has no status yet.
    if (!agent->pathPending() && agent->pathStatus() != platform::NavMeshPathStatus::PathComplete)
        return AIStateType::Alerted;

    if (agent->pathPending()) {
        zombie.setSpeed(0);
    } else {
        zombie.setSpeed(_speed);
        const bool reached = zombie.isTargetReached();
        // Three cases: a player in sight at the reached spot is faced directly, a target still
        // ahead is approached along the path, and any other reached target ends the chase. When
        // root motion turns the body, code does not rotate it.
        if (!zombie.useRootRotation() && target == AITargetType::Visual_Player &&
            zombie.VisualThreat.type() == AITargetType::Visual_Player && reached) {
            face(flatDirectionToTarget());
        } else if (!zombie.useRootRotation() && !reached) {
            turnTowards(agent->desiredVelocity(), _slerpSpeed);
        } else if (reached) {
            return AIStateType::Alerted;
        }
    }
    return followThreats();
}

// Call it before promote: the position check needs the target held so far, not the new threat.
void Noct_AIZombieState_Pursuit::repathTowards(const AITarget& threat, float minDelay, float maxDelay) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    if (zombie.targetPosition() == threat.position()) return;
    // With the default multiplier, a seen target 10 units away gives 0.35 seconds. At 1 unit the
    // product is 0.035, raised to 0.05 for sight, and for a sound it is raised to 0.25.
    const float delay =
        platform::mathf::clamp(threat.distance() * _repathDistanceMultiplier, minDelay, maxDelay);
    if (delay < _repathTimer) {
        setDestination(threat.position());
        _repathTimer = 0;
    }
}

// Ranks the player above lights and lights above sounds. A newly noticed threat of higher rank
// than the target, or another one of the same kind, sends the zombie to Alerted so that it turns
// first.
AIStateType Noct_AIZombieState_Pursuit::followThreats() {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const AITarget& seen = zombie.VisualThreat;
    const AITarget& heard = zombie.AudioThreat;
    const AITargetType target = zombie.targetType();

    if (seen.type() == AITargetType::Visual_Player) {
        repathTowards(seen, _repathVisualMinDuration, _repathVisualMaxDuration);
        promote(seen);
        return AIStateType::Pursuit;
    }
    // The player was lost from sight: on to the last place they were seen.
    if (target == AITargetType::Visual_Player) return AIStateType::Pursuit;

    if (seen.type() == AITargetType::Visual_Light) {
        if (target == AITargetType::Audio || target == AITargetType::Visual_Food) {
            promote(seen);
            return AIStateType::Alerted;
        }
        if (target == AITargetType::Visual_Light) {
            // The collider identifies the light: the same one is followed as it moves, another one
            // is a new discovery. A light without a collider is compared as -1.
            if (zombie.targetColliderID() == (seen.collider() ? seen.collider()->instanceId() : -1)) {
                repathTowards(seen, _repathVisualMinDuration, _repathVisualMaxDuration);
                promote(seen);
                return AIStateType::Pursuit;
            }
            promote(seen);
            return AIStateType::Alerted;
        }
        // Any target type not handled above is kept, and the light is ignored.
        return AIStateType::Pursuit;
    }

    if (heard.type() == AITargetType::Audio) {
        // A sound draws the zombie away from food, but not from a light it is already chasing.
        if (target == AITargetType::Visual_Food) {
            promote(heard);
            return AIStateType::Alerted;
        }
        if (target == AITargetType::Audio) {
            if (zombie.targetColliderID() == (heard.collider() ? heard.collider()->instanceId() : -1)) {
                repathTowards(heard, _repathAudioMinDuration, _repathAudioMaxDuration);
                promote(heard);
                return AIStateType::Pursuit;
            }
            promote(heard);
            return AIStateType::Alerted;
        }
        return AIStateType::Pursuit;
    }
    return AIStateType::Pursuit;
}

void Noct_AIZombieState_Pursuit::OnAnimatorIKUpdated() {
    lookAtTarget(_currentLookAtWeight, _lookAtWeight, _lookAtAngleThreshold);
}

SKRAAL_CLASS(Noct_AIZombieState_Pursuit) {
    c.base<Noct_AIZombieState>();
    c.field("_speed", &Noct_AIZombieState_Pursuit::_speed);
    c.field("_lookAtWeight", &Noct_AIZombieState_Pursuit::_lookAtWeight);
    c.field("_lookAtAngleThreshold", &Noct_AIZombieState_Pursuit::_lookAtAngleThreshold);
    c.field("_slerpSpeed", &Noct_AIZombieState_Pursuit::_slerpSpeed);
    c.field("_repathDistanceMultiplier", &Noct_AIZombieState_Pursuit::_repathDistanceMultiplier);
    c.field("_repathVisualMinDuration", &Noct_AIZombieState_Pursuit::_repathVisualMinDuration);
    c.field("_repathVisualMaxDuration", &Noct_AIZombieState_Pursuit::_repathVisualMaxDuration);
    c.field("_repathAudioMinDuration", &Noct_AIZombieState_Pursuit::_repathAudioMinDuration);
    c.field("_repathAudioMaxDuration", &Noct_AIZombieState_Pursuit::_repathAudioMaxDuration);
    c.field("_maxDuration", &Noct_AIZombieState_Pursuit::_maxDuration);
}
