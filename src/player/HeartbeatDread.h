#pragma once
// The player's heart beats faster and louder as a frightening creature comes near, or as health runs
// low: the heart's looping beat plays quicker (its pitch) with the dread, and at least as loud as the
// dread. The player's health still sets the heart's volume; this only raises it.
//
// Sound only: it reads distances and health and changes nothing of the game.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/BoundedFloat.h"
#include "platform/Ref.h"

class Noct_PlayerHealth;

class HeartbeatDread : public platform::Behaviour {
  public:
    platform::Ref<platform::AudioSource> heart;
    // No dread from a creature this far away or farther; full dread this near.
    platform::BoundedFloat<std::ratio<1>, std::ratio<500>> calmDistance{30.0f};
    platform::BoundedFloat<std::ratio<0>, std::ratio<500>> panicDistance{4.0f};
    // How much quicker than at rest the heart beats in full dread (its resting beat is the clip's).
    platform::BoundedFloat<std::ratio<1>, std::ratio<4>> panicRate{2.0f};

    // 0 (calm) to 1 (panic), as last heard.
    float dread() const { return dread_; }

    void start() override;
    void lateUpdate() override;

  private:
    float nearness() const;
    platform::Ref<Noct_PlayerHealth> health_;
    float dread_ = 0.0f;
};
