/*
 * Plays menu and game sounds through the audio source on its own object. The named play methods
 * pass their clip to playOnce, which does the null checks for all of them. The source is taken in
 * awake, so a call made before that is silent. Callers reach the component through _Instance,
 * whose shared slot awake fills and onDestroy empties.
 */
#include "frontend/SoundManager.h"

#include "core/SettingEnums.h"
#include "core/UserData.h"
#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/World.h"

using Skraal::SettingEnums;

SoundManager* SoundManager::_Instance() {
    // The search covers a caller that asks before awake has filled the slot; its result is kept
    // for later calls.
    if (!_soundManager) _soundManager = platform::World::current()->findObjectOfType<SoundManager>();
    return _soundManager.get();
}

void SoundManager::awake() {
    if (!_soundManager) _soundManager = this;
    _audioSource = getComponent<platform::AudioSource>();
    // The music setting is read here once; a later change to it does not reach bgSound through
    // this class.
    if (bgSound && !UserData::_Instance().setSoundSetting(SettingEnums::MUSIC)) bgSound->setActive(false);
}

void SoundManager::onDestroy() {
    // Only the instance in the slot clears it, so destroying a second one does not drop the one in
    // use.
    if (_soundManager.get() == this) _soundManager = nullptr;
}

void SoundManager::playOnce(platform::AudioClip* clip) {
    if (_audioSource && clip) _audioSource->playOneShot(clip);
}

void SoundManager::playButtonSound() {
    // The sound effects setting is checked here and not in playOnce, so it silences button clicks
    // alone.
    if (UserData::_Instance().setSoundSetting(SettingEnums::SOUND)) playOnce(buttonSound);
}

void SoundManager::PlayGameStartSound() {
    playOnce(StartGameSound);
}

void SoundManager::PlayCameraChangeSound() {
    playOnce(camerachangSFX);
}

void SoundManager::PlayPaintSound() {
    playOnce(paintSFX);
}

void SoundManager::playBoatSound() {
    playOnce(boatSound);
}

void SoundManager::PlayNotificationSound() {
    playOnce(NotificationSound);
}

void SoundManager::playGameCompleteSound() {
    playOnce(levelCompleteSound);
}

void SoundManager::PlayGameOverSound() {
    playOnce(levelFailSound);
}

void SoundManager::PlayBrokenGlassSound() {
    playOnce(brokenGlassFX);
}

SKRAAL_CLASS(SoundManager) {
    c.base<platform::Behaviour>();
    c.field("StartGameSound", &SoundManager::StartGameSound);
    c.field("camerachangSFX", &SoundManager::camerachangSFX);
    c.field("paintSFX", &SoundManager::paintSFX);
    c.field("brokenGlassFX", &SoundManager::brokenGlassFX);
    c.field("boatSound", &SoundManager::boatSound);
    c.field("buttonSound", &SoundManager::buttonSound);
    c.field("levelFailSound", &SoundManager::levelFailSound);
    c.field("levelCompleteSound", &SoundManager::levelCompleteSound);
    c.field("NotificationSound", &SoundManager::NotificationSound);
    c.field("bgSound", &SoundManager::bgSound);
    c.method("playButtonSound", &SoundManager::playButtonSound);
    c.method("PlayGameStartSound", &SoundManager::PlayGameStartSound);
    c.method("PlayCameraChangeSound", &SoundManager::PlayCameraChangeSound);
    c.method("PlayPaintSound", &SoundManager::PlayPaintSound);
    c.method("playBoatSound", &SoundManager::playBoatSound);
}
