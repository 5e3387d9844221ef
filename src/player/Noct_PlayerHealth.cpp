/*
 * Keeps Health in range once a frame and turns it into sound and, at 0, into the level-failed
 * event. Damage arrives through two methods that subtract at once; update then adds regeneration,
 * sets the heart beat's volume and clamps. HandleEvent listens on the same relay that Die sends
 * to, and refills Health on the save event. The falling wind runs beside all this and depends on
 * the mover's velocity, not on Health.
 */
#include "player/Noct_PlayerHealth.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/FirstPersonController.h"

namespace {
// Falling faster than this (units per second) brings up the wind.
constexpr float kWindFallSpeed = -5.0f;
// The wind rises slowly while falling and fades quickly after.
constexpr float kWindRiseRate = 0.5f;
constexpr float kWindFadeRate = 3.0f;
}  // namespace

void Noct_PlayerHealth::start() {
    if (auto* player = world().findWithTag("Player"))
        controller = player->getComponent<platform::CharacterController>();
    // The beat loops from the start and is made audible by volume alone, so update never has to
    // start or stop it.
    if (Heart_audioSource) {
        Heart_audioSource->clip = HeartSound;
        Heart_audioSource->loop = true;
        Heart_audioSource->play();
    }
    EventRelay::subscribe(*this, &Noct_PlayerHealth::HandleEvent);
    subscribed_ = true;
}

void Noct_PlayerHealth::onDestroy() {
    // An object destroyed before its start ran has nothing to unsubscribe.
    if (subscribed_) EventRelay::unsubscribe(*this, &Noct_PlayerHealth::HandleEvent);
}

void Noct_PlayerHealth::update() {
    const float dt = world().time().deltaTime();
    if (Regeneration) Health += dt * RegenerationSpeed;
    // Taken before the clamp, so a regenerating player above full health is silent too; a volume
    // outside [0, 1] is cut like any audio volume.
    if (Heart_audioSource) Heart_audioSource->volume = platform::mathf::clamp01((maxHealth - Health) / 100);
    if (Health >= maxHealth) {
        Health = maxHealth;
    } else if (Health <= 0) {
        Health = 0;
        Die();
    }
    followFallSpeed(dt);
}

void Noct_PlayerHealth::followFallSpeed(float dt) {
    const bool fallingFast = controller && controller->velocity().y < kWindFallSpeed;
    // Each step covers a share of the remaining gap: at a dt of 0.02 the wind rises from 0 to
    // 0.01, but fades from 1 to 0.94.
    vol = platform::mathf::lerp(vol, fallingFast ? 1.0f : 0.0f,
                                dt * (fallingFast ? kWindRiseRate : kWindFadeRate));
    if (Falling_audioSource) {
        Falling_audioSource->volume = vol;
        // The pitch goes from 1 when silent towards 2 at full wind.
        Falling_audioSource->pitch = vol + 1;
    }
}

void Noct_PlayerHealth::TakeDamage(float amount) {
    // The amount is a rate: 50 at a delta of 0.02 takes 1 point. The floor at 0 also keeps
    // fillValue from going negative.
    Health = std::max(Health - world().time().deltaTime() * amount, 0.0f);
    fillValue = Health / 100;
    playHurtSound();
    if (Health <= 0) Die();
}

void Noct_PlayerHealth::FallingDamage(float amount) {
    Health -= amount;
    playHurtSound();
}

void Noct_PlayerHealth::playHurtSound() {
    // An empty list has to stop here, since the pick below is used directly as an index.
    if (!Hurts_audioSource || HurtsSounds.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(HurtsSounds.size()));
    Hurts_audioSource->clip = HurtsSounds[static_cast<std::size_t>(pick)];
    Hurts_audioSource->volume = Hurts_volume;
    Hurts_audioSource->play();
}

void Noct_PlayerHealth::Die() {
    if (auto* movement = getComponent<FirstPersonController>()) movement->safeArea = false;
    EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this);
}

void Noct_PlayerHealth::HandleEvent(EventRelay::GameState state, platform::Behaviour&) {
    // If maxHealth is lower than 100, the next update cuts this back to it.
    if (state == EventRelay::GameState::SavePlayer) Health = 100;
}

SKRAAL_CLASS(Noct_PlayerHealth) {
    c.base<platform::Behaviour>();
    c.field("Health", &Noct_PlayerHealth::Health);
    c.field("maxHealth", &Noct_PlayerHealth::maxHealth);
    c.field("Regeneration", &Noct_PlayerHealth::Regeneration);
    c.field("RegenerationSpeed", &Noct_PlayerHealth::RegenerationSpeed);
    c.field("fillValue", &Noct_PlayerHealth::fillValue);
    c.field("Falling_audioSource", &Noct_PlayerHealth::Falling_audioSource);
    c.field("FallingDamageMultiplier", &Noct_PlayerHealth::FallingDamageMultiplier);
    c.field("vol", &Noct_PlayerHealth::vol);
    c.field("HeartSound", &Noct_PlayerHealth::HeartSound);
    c.field("Heart_audioSource", &Noct_PlayerHealth::Heart_audioSource);
    c.field("HurtsSounds", &Noct_PlayerHealth::HurtsSounds);
    c.field("Hurts_audioSource", &Noct_PlayerHealth::Hurts_audioSource);
    c.field("Hurts_volume", &Noct_PlayerHealth::Hurts_volume);
    c.field("deadReplacement", &Noct_PlayerHealth::deadReplacement);
    c.field("HUD_Health", &Noct_PlayerHealth::HUD_Health);
    c.field("HUDicon", &Noct_PlayerHealth::HUDicon);
    c.field("controller", &Noct_PlayerHealth::controller);
    c.field("vignetteEffect", &Noct_PlayerHealth::vignetteEffect);
    c.method("TakeDamage", &Noct_PlayerHealth::TakeDamage);
    c.method("FallingDamage", &Noct_PlayerHealth::FallingDamage);
    c.method("Die", &Noct_PlayerHealth::Die);
}
