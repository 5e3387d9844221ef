/*
 * Turns a standing zombie on the spot until what it hears, sees or faces calls for another state.
 * OnEnterState stops it and starts two timers. OnUpdate first takes over new threats as the
 * target, then chooseTurn compares the facing with that target and either sets the turning
 * direction, kept in the machine's seeking value, or names the next state. The rotation comes
 * last, since it uses that value.
 */
#include "ai/Noct_AIZombieState_Alerted.h"

#include <cmath>

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Navigation.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/Noct_Hiding.h"

using platform::Vector3;

void Noct_AIZombieState_Alerted::start() {
    player = world().find("Player");
}

void Noct_AIZombieState_Alerted::OnEnterState() {
    if (!enterState("Alerted")) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    zombie.setSpeed(0);
    zombie.setSeeking(0);
    zombie.setFeeding(false);
    zombie.setAttackType(0);
    _timer = _maxDuration;
    // Seeking is 0 as well, so the zombie stands still until the first direction change falls due,
    // just over 1.5 seconds with the default.
    _directionChangeTimer = 0;
}

// Uses the machine unchecked, so OnUpdate tests it first. A player without a Noct_Hiding component
// counts as being in the open.
bool Noct_AIZombieState_Alerted::seesPlayerInTheOpen() const {
    if (!player || _zombieStateMachine->VisualThreat.type() != AITargetType::Visual_Player) return false;
    const auto* hiding = player->getComponent<Noct_Hiding>();
    return !hiding || !hiding->Hiding;
}

AIStateType Noct_AIZombieState_Alerted::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Alerted;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const float dt = world().time().deltaTime();
    _timer -= dt;
    _directionChangeTimer += dt;
    // Listening is over: back to the waypoint, which also becomes the target.
    if (_timer <= 0) {
        setDestination(zombie.GetWaypointPosition(false));
        resumeAgent();
        _timer = _maxDuration;
    }
    if (seesPlayerInTheOpen()) {
        promote(zombie.VisualThreat);
        return AIStateType::Pursuit;
    }
    // A sound restarts the listening time. The light check comes after it, so with both present
    // the light is promoted last.
    if (zombie.AudioThreat.type() == AITargetType::Audio) {
        promote(zombie.AudioThreat);
        _timer = _maxDuration;
    }
    if (zombie.VisualThreat.type() == AITargetType::Visual_Light) {
        promote(zombie.VisualThreat);
        _timer = _maxDuration;
    }
    // Food counts only while nothing is heard and no target is held, so a waypoint target keeps
    // the zombie from it.
    if (zombie.AudioThreat.type() == AITargetType::None &&
        zombie.VisualThreat.type() == AITargetType::Visual_Food &&
        zombie.targetType() == AITargetType::None) {
        promote(zombie.VisualThreat);
        return AIStateType::Pursuit;
    }
    const AIStateType next = chooseTurn();
    if (next != AIStateType::Alerted) return next;
    // Seeking gives the sign of the turn: at 45 degrees per second, a frame of 0.02 seconds turns
    // the zombie by 0.9 degrees. This is skipped when root motion does the turning.
    if (!zombie.useRootRotation())
        zombie.transform().rotate({0, _slerpSpeed * static_cast<float>(zombie.seeking()) * dt, 0},
                                  platform::Space::World);
    return AIStateType::Alerted;
}

// A true answer restarts the wait, so ask only where a new direction is set at once.
bool Noct_AIZombieState_Alerted::directionChangeDue() {
    if (_directionChangeTimer <= _directionChangeTime) return false;
    _directionChangeTimer = 0;
    return true;
}

AIStateType Noct_AIZombieState_Alerted::chooseTurn() {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const Vector3 position = zombie.transform().position();
    const Vector3 forward = zombie.transform().forward();
    const AITargetType target = zombie.targetType();
    platform::NavMeshAgent* agent = zombie.navAgent();
    auto sign = [](float angle) { return angle >= 0.0f ? 1 : -1; };

    if ((target == AITargetType::Audio || target == AITargetType::Visual_Light) &&
        !zombie.isTargetReached()) {
        const float angle = FindSignedAngle(forward, zombie.targetPosition() - position);
        // Facing a light does not end the search here; only a sound leads to pursuit.
        if (target == AITargetType::Audio && std::fabs(angle) < _threatAngleThreshold)
            return AIStateType::Pursuit;
        if (directionChangeDue()) {
            // A clever zombie turns the right way more often.
            const bool knowsTheWay = world().random().value() < zombie.intelligence();
            zombie.setSeeking(knowsTheWay ? sign(angle) : randomSign());
        }
    } else if (target == AITargetType::Waypoint && agent && !agent->pathPending()) {
        const float angle = FindSignedAngle(forward, agent->steeringTarget() - position);
        if (std::fabs(angle) < _waypointAngleThreshold) return AIStateType::Patrol;
        if (directionChangeDue()) zombie.setSeeking(sign(angle));
    } else if (directionChangeDue()) {
        // This also covers a sound or light already reached, and a waypoint whose path is still
        // being planned.
        zombie.setSeeking(randomSign());
    }
    return AIStateType::Alerted;
}

SKRAAL_CLASS(Noct_AIZombieState_Alerted) {
    c.base<Noct_AIZombieState>();
    c.field("_maxDuration", &Noct_AIZombieState_Alerted::_maxDuration);
    c.field("_waypointAngleThreshold", &Noct_AIZombieState_Alerted::_waypointAngleThreshold);
    c.field("_threatAngleThreshold", &Noct_AIZombieState_Alerted::_threatAngleThreshold);
    c.field("_directionChangeTime", &Noct_AIZombieState_Alerted::_directionChangeTime);
    c.field("_slerpSpeed", &Noct_AIZombieState_Alerted::_slerpSpeed);
}
