#pragma once
// The zombie runs after its target: the player it sees (attacking once in reach), the last place it saw
// them, a sound, a beam or food. The nearer a seen target, the more often the path is planned again.
#include "ai/Noct_AIZombieState.h"

class Noct_AIZombieState_Pursuit : public Noct_AIZombieState {
  public:
    // Running speed asked of the animator.
    float _speed = 1.0f;
    float _lookAtWeight = 0.7f;
    float _lookAtAngleThreshold = 15;
    float _slerpSpeed = 5;
    // Seconds of re-path delay per unit of distance, within bounds for seen and for heard targets.
    float _repathDistanceMultiplier = 0.035f;
    float _repathVisualMinDuration = 0.05f;
    float _repathVisualMaxDuration = 5.0f;
    float _repathAudioMinDuration = 0.25f;
    float _repathAudioMaxDuration = 5.0f;
    // Seconds after which the pursuit is given up.
    float _maxDuration = 40;
    float _timer = 0;
    float _repathTimer = 0;
    float _currentLookAtWeight = 0;

    AIStateType GetStateType() override { return AIStateType::Pursuit; }
    void OnEnterState() override;
    AIStateType OnUpdate() override;
    void OnAnimatorIKUpdated() override;

  private:
    // Heads for the threat again once the re-path delay for its distance has passed.
    void repathTowards(const AITarget& threat, float minDelay, float maxDelay);
    // The state the pursuit leaves for given what the zombie perceives now.
    AIStateType followThreats();
};
