#pragma once
// A sound object the player sets playing (a radio): one of its clips, chosen at random each time.
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class Noct_PlayableAudio : public platform::Behaviour {
  public:
    // Follows the source every frame.
    bool isPlaying = false;
    float AudioVolume = 0;
    platform::Ref<platform::AudioSource> SourceAudio;
    std::vector<platform::AudioClip*> Sounds;

    void PlaySound();

    void update() override;
};
