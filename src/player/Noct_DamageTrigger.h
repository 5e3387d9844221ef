#pragma once
// A hazard trigger volume: hurts the player once on entry, drains health while the player stays
// inside, or kills at once.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "player/DamageType.h"
#include "player/Noct_PlayerHealth.h"

class Noct_DamageTrigger : public platform::Behaviour {
  public:
    DamageType TypeOfDamage = DamageType::DamageOnEnter;
    // The health of the object named "Player", found at start.
    platform::Ref<Noct_PlayerHealth> PlayerHealth;
    float DamageOnEnterValue = 0;
    // Health per second while the player stays inside a constant-damage volume.
    float ConstantDamageMultiplier = 0;
    // The player is inside a constant-damage volume.
    bool decreaseOverTime = false;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};
