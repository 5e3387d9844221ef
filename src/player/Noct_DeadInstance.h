#pragma once
// What is left when the player dies: a death sound, then, after a pause, a fade to black that reloads
// the level.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/render/Texture.h"

class Noct_DeadInstance : public platform::Behaviour {
  public:
    float secBeforeFade = 3.0f;
    float fadeTime = 5.0f;
    platform::Texture* fadeTexture = nullptr;
    bool fadeIn = false;
    // The fade's progress, 0 to 1.
    float tempTime = 0;
    // Seconds faded so far.
    float time = 0;
    platform::AudioClip* dieSound = nullptr;

    platform::Routine Fade();
    void start() override;
    void update() override;
    void onGui() override;

  private:
    void playDieSound();
};
