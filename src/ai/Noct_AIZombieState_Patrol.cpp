/*
 * Walks the zombie from waypoint to waypoint along the agent's path. OnUpdate looks at threats
 * first, then steers, and hands over to Alerted when the path bends too sharply. The next waypoint
 * is requested from two places: OnDestinationReached on arrival, and OnUpdate when the path is
 * unusable.
 */
#include "ai/Noct_AIZombieState_Patrol.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Navigation.h"
#include "platform/Reflection.h"

using platform::Vector3;

void Noct_AIZombieState_Patrol::OnEnterState() {
    if (!enterState("Patrol")) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    zombie.setSeeking(0);
    zombie.setFeeding(false);
    zombie.setAttackType(0);
    // False keeps the current waypoint, so a patrol that was interrupted resumes where it was
    // heading; true moves on to the next.
    setDestination(zombie.GetWaypointPosition(false));
    resumeAgent();
}

AIStateType Noct_AIZombieState_Patrol::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Patrol;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const AITarget& seen = zombie.VisualThreat;
    if (seen.type() == AITargetType::Visual_Player) {
        promote(seen);
        return AIStateType::Pursuit;
    }
    if (seen.type() == AITargetType::Visual_Light) {
        promote(seen);
        return AIStateType::Alerted;
    }
    if (zombie.AudioThreat.type() == AITargetType::Audio) {
        promote(zombie.AudioThreat);
        return AIStateType::Alerted;
    }
    // The hungrier the zombie, the farther the food it walks to.
    if (seen.type() == AITargetType::Visual_Food && zombie.sensorRadius() > 0.0f &&
        1.0f - zombie.satisfaction() > seen.distance() / zombie.sensorRadius()) {
        // With satisfaction 0.4 and a sensor radius of 10, food has to be nearer than 6 units to
        // get here. The radius is tested first because it is the divisor.
        promote(seen);
        return AIStateType::Pursuit;
    }
    platform::NavMeshAgent* agent = zombie.navAgent();
    if (!agent) return AIStateType::Patrol;
    // Without a finished path there is nothing to steer by, so the zombie waits in place.
    if (agent->pathPending()) {
        zombie.setSpeed(0);
        return AIStateType::Patrol;
    }
    zombie.setSpeed(_speed);
    const Vector3 position = zombie.transform().position();
    if (Vector3::angle(zombie.transform().forward(), agent->steeringTarget() - position) >
        _turnOnSpotThreshold)
        return AIStateType::Alerted;
    turnTowards(agent->desiredVelocity(), _slerpSpeed);
    // A stale, missing or incomplete path would leave the zombie stuck, so it gives up this
    // waypoint and tries the next one.
    if (agent->isPathStale() || !agent->hasPath() ||
        agent->pathStatus() != platform::NavMeshPathStatus::PathComplete)
        setDestination(zombie.GetWaypointPosition(true));
    return AIStateType::Patrol;
}

void Noct_AIZombieState_Patrol::OnDestinationReached(bool isReached) {
    // Arriving at a target of another type must not advance the waypoints.
    if (!_zombieStateMachine || !isReached || _zombieStateMachine->targetType() != AITargetType::Waypoint)
        return;
    setDestination(_zombieStateMachine->GetWaypointPosition(true));
}

SKRAAL_CLASS(Noct_AIZombieState_Patrol) {
    c.base<Noct_AIZombieState>();
    c.field("_turnOnSpotThreshold", &Noct_AIZombieState_Patrol::_turnOnSpotThreshold);
    c.field("_slerpSpeed", &Noct_AIZombieState_Patrol::_slerpSpeed);
    c.field("_speed", &Noct_AIZombieState_Patrol::_speed);
}
