/*
 * Drives the menu music from a single flag, fadeInMusic: awake sets it, Play clears it, and update
 * moves the volume accordingly each frame. Play also starts the black fade and requests the scene
 * in the same call, so the fades run while the load is under way. BlackGui and Music may be unset;
 * their part is then skipped.
 */
#include "frontend/Noct_SimpleMenu.h"

#include <algorithm>

#include "frontend/Noct_LoadingScreen.h"
#include "frontend/Noct_UIFade.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void Noct_SimpleMenu::awake() {
    fadeOutMusic = false;
    fadeInMusic = true;
}

// The music rises by the frame time while fading in and falls by it otherwise.
void Noct_SimpleMenu::update() {
    // Derived anew each frame, so a value written to fadeOutMusic from elsewhere does not last.
    fadeOutMusic = !fadeInMusic;
    if (!Music) return;
    const float step = world().time().deltaTime();
    // One unit per second: a 0.02 s frame moves 0.50 to 0.52, and 0.99 stops at 1.
    Music->volume = std::clamp(Music->volume + (fadeInMusic ? step : -step), 0.0f, 1.0f);
}

void Noct_SimpleMenu::Play(const std::string& levelToPlay) {
    fadeInMusic = false;
    if (BlackGui) BlackGui->FadeIn();
    Noct_LoadingScreen::LoadScene(levelToPlay, LoadingPrefab.get());
}

void Noct_SimpleMenu::Exit() {
    world().device().quit();
}

SKRAAL_CLASS(Noct_SimpleMenu) {
    c.base<platform::Behaviour>();
    c.field("BlackGui", &Noct_SimpleMenu::BlackGui);
    c.field("Music", &Noct_SimpleMenu::Music);
    c.field("fadeOutMusic", &Noct_SimpleMenu::fadeOutMusic);
    c.field("fadeInMusic", &Noct_SimpleMenu::fadeInMusic);
    c.field("LoadDelay", &Noct_SimpleMenu::LoadDelay);
    c.field("LoadingPrefab", &Noct_SimpleMenu::LoadingPrefab);
    c.method("Play", &Noct_SimpleMenu::Play);
    c.method("Exit", &Noct_SimpleMenu::Exit);
}
