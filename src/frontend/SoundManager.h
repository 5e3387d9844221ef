#pragma once
// The menu and game sound player: button clicks (only while sound effects are on), a few named one-shot
// sounds, and the background music object, which stays off while music is switched off. One instance is
// the class-wide one; a later one leaves it in place.
#include "level/SoundHook.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

class SoundManager : public platform::Behaviour, public SoundHook {
  public:
    // Taken at first activation.
    platform::Ref<platform::AudioSource> _audioSource;
    platform::AudioClip* StartGameSound = nullptr;
    platform::AudioClip* camerachangSFX = nullptr;
    platform::AudioClip* paintSFX = nullptr;
    platform::AudioClip* brokenGlassFX = nullptr;
    platform::AudioClip* boatSound = nullptr;
    platform::AudioClip* buttonSound = nullptr;
    platform::AudioClip* levelFailSound = nullptr;
    platform::AudioClip* levelCompleteSound = nullptr;
    platform::AudioClip* NotificationSound = nullptr;
    platform::Ref<platform::GameObject> bgSound;

    // The live instance, searched for in the running scene when the slot is empty.
    static SoundManager* _Instance();

    void playButtonSound() override;
    void PlayGameStartSound();
    void PlayCameraChangeSound();
    void PlayPaintSound();
    void playBoatSound() override;
    void PlayNotificationSound();
    void playGameCompleteSound();
    void PlayGameOverSound();
    void PlayBrokenGlassSound();

    void awake() override;
    void onDestroy() override;

  private:
    static inline platform::Ref<SoundManager> _soundManager;
    void playOnce(platform::AudioClip* clip);
};
