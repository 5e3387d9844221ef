#pragma once
// A zombie groans while it is up and about: its looping groan ends for good once its health is gone.
// Sound only: it reads the brain's health and changes nothing of the game.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class Noct_AIZombieStateMachine;

class ZombieVoice : public platform::Behaviour {
  public:
    platform::Ref<platform::AudioSource> groan;

    void start() override;
    void update() override;

  private:
    platform::Ref<Noct_AIZombieStateMachine> brain_;
};
