#pragma once
// The zombie eats the food it reached, pulling its head onto it and spraying blood from its mouth, until
// it is fed or something more pressing turns up.
#include "ai/Noct_AIZombieState.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

class Noct_AIZombieState_Feeding : public Noct_AIZombieState {
  public:
    float _slerpSpeed = 5;
    // Where blood bursts appear (the mouth).
    platform::Ref<platform::Transform> _bloodParticlesMount;
    // Least seconds between two bursts.
    float _bloodParticlesBurstTime = 0.1f;
    int _bloodParticlesBurstAmount = 10;
    const int _eatingStateHash = platform::Animator::stringToHash("Feeding State");
    const int _crawlEatingStateHash = platform::Animator::stringToHash("Crawl Feeding State");
    // The animator layer "Cinematic", looked up on the first entry.
    int _eatingLayerIndex = -1;
    float _timer = 0;

    AIStateType GetStateType() override { return AIStateType::Feeding; }
    void OnEnterState() override;
    void OnExitState() override;
    AIStateType OnUpdate() override;

  private:
    bool eatingAnimationPlays() const;
    void eat();
    void pullHeadOntoFood();
};
