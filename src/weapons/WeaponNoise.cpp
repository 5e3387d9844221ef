/*
 * Makes a weapon audible by enabling a trigger sphere briefly: awake leaves it off, Emit sizes it
 * and switches it on, and fade or onDisable switches it off.
 */
#include "weapons/WeaponNoise.h"

#include "platform/GameObject.h"
#include "platform/Reflection.h"

void WeaponNoise::awake() {
    sphere = getComponent<platform::SphereCollider>();
    if (!sphere) return;
    sphere->setIsTrigger(true);
    sphere->setEnabled(false);
}

void WeaponNoise::Emit() {
    if (!sphere) return;
    sphere->setRadius(loudness);
    sphere->setEnabled(true);
    // The earlier wait would otherwise cut this noise short: with 0.1 seconds each, a second noise
    // at 0.06 would end at 0.1 instead of 0.16.
    stopRoutine("fade");
    startRoutine(fade(), "fade");
}

platform::Routine WeaponNoise::fade() {
    co_await platform::waitSeconds(duration);
    if (sphere) sphere->setEnabled(false);
}

// A weapon put away mid-noise leaves no sound behind for when it is drawn again.
void WeaponNoise::onDisable() {
    if (sphere) sphere->setEnabled(false);
}

SKRAAL_CLASS(WeaponNoise) {
    c.base<platform::Behaviour>();
    c.field("loudness", &WeaponNoise::loudness);
    c.field("duration", &WeaponNoise::duration);
}
