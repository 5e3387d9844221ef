#pragma once
// The zombie walks its waypoint network, one waypoint after the other, perceiving; a sharp bend of its
// path makes it stop and turn on the spot (Alerted).
#include "ai/Noct_AIZombieState.h"

class Noct_AIZombieState_Patrol : public Noct_AIZombieState {
  public:
    // Degrees between facing and the path beyond which the zombie stops to turn.
    float _turnOnSpotThreshold = 80;
    float _slerpSpeed = 5;
    // Walking speed asked of the animator.
    float _speed = 1.0f;

    AIStateType GetStateType() override { return AIStateType::Patrol; }
    void OnEnterState() override;
    AIStateType OnUpdate() override;
    void OnDestinationReached(bool isReached) override;
};
