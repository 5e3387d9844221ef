#pragma once
// Grants running to the player while the ground allows it, the player is not backing away and enough
// stamina is left; keeps the breathing sound going.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class FirstPersonController;

class Noct_Stamina : public platform::Behaviour {
  public:
    // Kept for the level designer; the rules below do not change stamina.
    float speedDecrease = 0;
    float speedIncrease = 0;
    float stamina = 100;
    platform::Ref<platform::GameObject> BarRect;
    // The controller of the object named "Player", found at start.
    platform::Ref<FirstPersonController> Player;
    // Set while the player examines, reads, watches a monitor, is paused or has the inventory open.
    bool busy = false;
    platform::AudioClip* BreathSound = nullptr;
    platform::Ref<platform::AudioSource> Breath_AudioSource;

    void Busy(bool busy_value) { busy = busy_value; }

    void start() override;
    void update() override;

  private:
    // The controller on this object, whose backing away takes the leave to run.
    platform::Ref<FirstPersonController> own_;
};
