#pragma once
// The player's melee zone: a trigger volume round the player that tells an enemy when its body has come
// within striking distance.
#include "platform/Behaviour.h"
#include "platform/physics/Collider.h"

class Noct_MeleeZoneTrigger : public platform::Behaviour {
  public:
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void setInMeleeRange(platform::Collider& other, bool inRange);
};
