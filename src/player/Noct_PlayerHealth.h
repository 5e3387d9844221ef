#pragma once
// The player's health: takes damage from every source, regenerates, plays the heart beat, hurt and
// falling-wind sounds, and declares death by sending the level-failed event every frame it stays at 0.
#include <vector>

#include "core/EventRelay.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"

class Noct_PlayerHealth : public platform::Behaviour {
  public:
    float Health = 100;
    float maxHealth = 100;
    bool Regeneration = false;
    // Health per second while regenerating.
    float RegenerationSpeed = 0;
    // Health / 100 after the last contact damage, for a HUD bar.
    float fillValue = 0;
    // Wind whose volume follows the fall speed.
    platform::Ref<platform::AudioSource> Falling_audioSource;
    // Damage per unit of fall height; the controller copies it.
    float FallingDamageMultiplier = 0;
    // Current wind volume.
    float vol = 0;
    platform::AudioClip* HeartSound = nullptr;
    platform::Ref<platform::AudioSource> Heart_audioSource;
    std::vector<platform::AudioClip*> HurtsSounds;
    platform::Ref<platform::AudioSource> Hurts_audioSource;
    float Hurts_volume = 1;
    // Kept for the level designer; the death flow does not use them.
    platform::Ref<platform::GameObject> deadReplacement;
    platform::Ref<platform::Animator> HUD_Health;
    platform::Ref<platform::GameObject> HUDicon;
    // The mover of the object tagged "Player", found at start; its fall speed drives the wind.
    platform::Ref<platform::CharacterController> controller;
    float vignetteEffect = 0;

    // Contact damage per second, applied for one physics step.
    void TakeDamage(float amount);
    // One-off damage (falls, water, hazards, bad food, the monster's reach); not floored here, the
    // next frame's clamp catches a negative health.
    void FallingDamage(float amount);
    // Clears the player's safe area and sends the level-failed event.
    void Die();
    void HandleEvent(EventRelay::GameState state, platform::Behaviour& sender);

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void playHurtSound();
    void followFallSpeed(float dt);
    bool subscribed_ = false;
};
