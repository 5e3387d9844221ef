#pragma once
// A simple start menu: its music fades in, and Play fades the screen to black and the music out while the
// chosen scene loads behind the loading screen.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class AudioSource;
}
class Noct_UIFade;

class Noct_SimpleMenu : public platform::Behaviour {
  public:
    platform::Ref<Noct_UIFade> BlackGui;
    platform::Ref<platform::AudioSource> Music;
    bool fadeOutMusic = false;
    bool fadeInMusic = false;
    float LoadDelay = 0;
    platform::Ref<platform::GameObject> LoadingPrefab;

    void Play(const std::string& levelToPlay);
    void Exit();

    void awake() override;
    void update() override;
};
