/*
 * Destroys its own game object two seconds after waking.
 */
#include "level/AutoDestroy.h"

#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr float kLifeSeconds = 2.0f;
}

void AutoDestroy::awake() {
    // Started by name, so this string must match the routine registered below.
    startRoutine("Autodestroy");
}

platform::Routine AutoDestroy::Autodestroy() {
    co_await platform::waitSeconds(kLifeSeconds);
    world().destroy(gameObject());
}

SKRAAL_CLASS(AutoDestroy) {
    c.base<platform::Behaviour>();
    c.routine("Autodestroy", &AutoDestroy::Autodestroy);
}
