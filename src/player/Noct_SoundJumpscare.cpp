/*
 * Fires a one-shot sound, and a camera shake if enabled, when the player enters the trigger.
 * start() caches the audio source, clip length and player object that later entries rely on. The
 * active flag joins the two halves: onTriggerEnter() sets it and DisableActived() clears it once
 * the cached length has passed.
 */
#include "player/Noct_SoundJumpscare.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "player/JumpscareSteps.h"

void Noct_SoundJumpscare::start() {
    audio_source = getComponent<platform::AudioSource>();
    // Measured once, so a clip assigned after start keeps the old wait; with no clip the wait is 0
    // seconds.
    audio_lenght = JumpscareSound ? JumpscareSound->length() : 0;
    Player = world().find("Player");
}

void Noct_SoundJumpscare::onTriggerEnter(platform::Collider& other) {
    if (!JumpscareSteps::isPlayer(other)) return;
    // Done before the active check, so an entry during a running scare still disables the
    // collider.
    if (deactivateColliderAfterCollision) JumpscareSteps::disableOwnCollider(*this);
    if (active) return;
    if (ShakeEffect) JumpscareSteps::shake(Player, ShakeValue);
    if (audio_source && JumpscareSound) audio_source->playOneShot(JumpscareSound, JumpscareVolume);
    active = true;
    JumpscareSteps::logFired(*this);
    startRoutine(DisableActived(), "DisableActived");
}

platform::Routine Noct_SoundJumpscare::DisableActived() {
    co_await platform::waitSeconds(audio_lenght);
    active = false;
}

SKRAAL_CLASS(Noct_SoundJumpscare) {
    c.base<platform::Behaviour>();
    c.field("audio_source", &Noct_SoundJumpscare::audio_source);
    c.field("JumpscareSound", &Noct_SoundJumpscare::JumpscareSound);
    c.field("JumpscareVolume", &Noct_SoundJumpscare::JumpscareVolume);
    c.field("deactivateColliderAfterCollision", &Noct_SoundJumpscare::deactivateColliderAfterCollision);
    c.field("audio_lenght", &Noct_SoundJumpscare::audio_lenght);
    c.field("active", &Noct_SoundJumpscare::active);
    c.field("Player", &Noct_SoundJumpscare::Player);
    c.field("ShakeEffect", &Noct_SoundJumpscare::ShakeEffect);
    c.field("ShakeValue", &Noct_SoundJumpscare::ShakeValue);
    c.routine("DisableActived", &Noct_SoundJumpscare::DisableActived);
}
