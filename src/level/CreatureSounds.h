#pragma once
// The footsteps of a walking creature, heard where it is: one step per stride it covers on the ground,
// so they quicken as it speeds up and stop while it stands. They play on a positioned source of its
// own (its breathing or groaning is a looping source beside it, set in content). A frightening
// creature (the monster) quickens the player's heart as it comes near.
//
// Sound only: it reads where the creature is and changes nothing of the game.
#include <cstddef>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/BoundedFloat.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class CreatureSounds : public platform::Behaviour {
  public:
    // The source the steps play on; its own object's when empty.
    platform::Ref<platform::AudioSource> stepSource;
    // Played in turn, one per stride.
    std::vector<platform::AudioClip*> stepSounds;
    // Metres covered on the ground between two steps.
    platform::BoundedFloat<std::ratio<1, 10>, std::ratio<10>> strideLength{1.0f};
    platform::Fraction stepVolume{1.0f};
    bool frightening = false;

    // Steps played since the creature woke.
    int stepsTaken() const { return stepsTaken_; }
    // Every creature enabled now, of every world, in order of enabling.
    static const std::vector<CreatureSounds*>& enabled();

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void step();
    platform::Vector3 last_;
    float sinceStep_ = 0.0f;
    std::size_t next_ = 0;
    int stepsTaken_ = 0;
};
