#pragma once
// The pause menu of the player rig: the "Pause" button leaves whatever the player is busy with and opens
// the menu, which freezes the player (movement, look, head bob, sway, interaction, stamina) and hides the
// HUD while the world runs on. Whether it is open is class-wide: input readers everywhere hold still
// while it is set. The menu also holds the graphics options, the volume and the scene buttons.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "player/ComfortView.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

class Noct_PauseManager : public platform::Behaviour {
  public:
    static inline bool GamePaused = false;
    platform::Ref<platform::GameObject> PauseMenu;
    platform::Ref<platform::GameObject> OptionsPanel;
    // The object named "Player", found when first activated.
    platform::Ref<platform::GameObject> Player;
    std::vector<platform::Ref<platform::GameObject>> ToDisableGUI;
    platform::AudioClip* mouseHover = nullptr;
    platform::AudioClip* mouseClick = nullptr;
    platform::AudioClip* openCloseSound = nullptr;
    // The own audio source, taken when first activated.
    platform::Ref<platform::AudioSource> sourceAudio;
    float mouseVolume = 0;
    // The loading screen template that LoadScene shows.
    platform::Ref<platform::GameObject> LoadingPrefab;

    void DoPause();
    // Closes the pause menu (the resume button; the inventory when it opens over the pause).
    void UnPause();
    // A window that loses the focus pauses the game; getting it back leaves the menu for the player.
    void OnApplicationFocus(bool focused);
    void LoadScene(const std::string& sceneToLoad);
    // The restart button: the scene being played again, through the loading screen, whichever island it is.
    void ReloadScene();
    void QuitGame();
    void UpdateVolume(float v);
    void PlayHover();
    void PlayClick();

    // The graphics options: each reads its widget and applies it (the argument is the widget's own value).
    void MSAALevel(int);
    void TextureQuality(int);
    void UpdateAnisotropic(int);
    void BlendWeight(int);
    void ShadowsCascades(int);
    void VSync(bool);

    void awake() override;
    void update() override;

  private:
    // "Pause" leaves an examination, a note, a security camera or the inventory first.
    void pauseFromButton();
    void playOpenClose();
    void applyDropdown(const char* widget);

    ComfortView comfortView_;
};
