#pragma once
// The zombie strikes at the player in reach, facing them and drawing a new blow every frame; it follows
// when the player steps out of reach and searches when it loses sight of them.
#include "ai/Noct_AIZombieState.h"

class Noct_AIZombieState_Attack : public Noct_AIZombieState {
  public:
    // Speed asked of the animator while farther from the target than the stopping distance.
    float _speed = 0;
    float _stoppingDistance = 1.0f;
    float _lookAtWeight = 0.7f;
    float _lookAtAngleThreshold = 15;
    float _slerpSpeed = 5;
    float _currentLookAtWeight = 0;

    AIStateType GetStateType() override { return AIStateType::Attack; }
    void OnEnterState() override;
    void OnExitState() override;
    AIStateType OnUpdate() override;
    void OnAnimatorIKUpdated() override;

  private:
    // One of the attack animations, 1 to 99.
    int drawAttack();
};
