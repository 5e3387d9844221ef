#pragma once
// On a trigger volume in a zombie's hierarchy (a hand): while an attack animation holds its blow
// parameter up, the player touching the volume bleeds and loses health at the trigger's rate.
#include <string>

#include "ai/Noct_AIStateMachine.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

class Noct_AIDamageTrigger : public platform::Behaviour {
  public:
    // The animator float parameter that gates the damage: dealt only while it is above 0.9.
    std::string _parameter;
    int _bloodParticlesBurstAmount = 10;
    // Health per second of contact.
    float _damageAmount = 0.1f;
    platform::Ref<Noct_AIStateMachine> _stateMachine;
    platform::Ref<platform::Animator> _animator;
    int _parameterHash = -1;

    void start() override;
    void onTriggerStay(platform::Collider& other) override;
};
