/*
 * Finds the player's health at start and acts on it by TypeOfDamage when the player enters: a
 * single FallingDamage call, a drain, or health set to zero. The drain runs through
 * decreaseOverTime, which the trigger calls switch and update reads each frame.
 */
#include "player/Noct_DamageTrigger.h"

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace {
bool isPlayer(const platform::Collider& collider) {
    return collider.gameObject().tag() == "Player";
}
}  // namespace

void Noct_DamageTrigger::start() {
    if (auto* player = world().find("Player")) PlayerHealth = player->getComponent<Noct_PlayerHealth>();
}

// Scaled by frame time, so the loss does not depend on the frame rate: a multiplier of 10 takes 5
// health in half a second.
void Noct_DamageTrigger::update() {
    // Silent, unlike the one-off hurt.
    if (decreaseOverTime && PlayerHealth)
        PlayerHealth->Health -= world().time().deltaTime() * ConstantDamageMultiplier;
}

void Noct_DamageTrigger::onTriggerEnter(platform::Collider& other) {
    // With no health found, an entry has no effect and leaves the drain flag alone.
    if (!isPlayer(other) || !PlayerHealth) return;
    switch (TypeOfDamage) {
        case DamageType::DamageOnEnter:
            PlayerHealth->FallingDamage(DamageOnEnterValue);
            // The flag is a registered field and may already be set; left on, it would drain
            // health on top of the single hit.
            decreaseOverTime = false;
            break;
        case DamageType::ConstantDamage:
            decreaseOverTime = true;
            break;
        case DamageType::InstaKill:
            // The health's own frame check declares the death.
            PlayerHealth->Health = 0;
            break;
    }
}

void Noct_DamageTrigger::onTriggerExit(platform::Collider& other) {
    if (isPlayer(other)) decreaseOverTime = false;
}

SKRAAL_CLASS(Noct_DamageTrigger) {
    c.base<platform::Behaviour>();
    c.field("TypeOfDamage", &Noct_DamageTrigger::TypeOfDamage);
    c.field("PlayerHealth", &Noct_DamageTrigger::PlayerHealth);
    c.field("DamageOnEnterValue", &Noct_DamageTrigger::DamageOnEnterValue);
    c.field("ConstantDamageMultiplier", &Noct_DamageTrigger::ConstantDamageMultiplier);
    c.field("decreaseOverTime", &Noct_DamageTrigger::decreaseOverTime);
}
