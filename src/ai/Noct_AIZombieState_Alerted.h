#pragma once
// The zombie stands and turns, searching: towards a sound or a beam it noticed, towards its waypoint
// path, or at random. Facing a sound starts a pursuit, facing the path resumes the patrol, and a seen
// player who is not hiding is pursued.
#include "ai/Noct_AIZombieState.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_AIZombieState_Alerted : public Noct_AIZombieState {
  public:
    // Seconds of listening until the zombie heads back to its waypoint.
    float _maxDuration = 10;
    // Degrees: facing the waypoint path closer than this resumes patrol.
    float _waypointAngleThreshold = 90;
    // Degrees: facing a heard sound closer than this starts pursuit.
    float _threatAngleThreshold = 10;
    // Seconds between changes of the turning direction.
    float _directionChangeTime = 1.5f;
    // Degrees per second while searching.
    float _slerpSpeed = 45;
    float _timer = 0;
    float _directionChangeTimer = 0;
    // The scene object named "Player", found at first activation.
    platform::Ref<platform::GameObject> player;

    void start() override;
    AIStateType GetStateType() override { return AIStateType::Alerted; }
    void OnEnterState() override;
    AIStateType OnUpdate() override;

  private:
    bool seesPlayerInTheOpen() const;
    // Chooses which way to turn; a state other than Alerted when the search is over.
    AIStateType chooseTurn();
    bool directionChangeDue();
};
