/*
 * Being hit starts a routine that slows the whole world, waits, and reports the level as failed.
 */
#include "level/Barrel.h"

#include "core/EventRelay.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kSlowScale = 0.2f;
// In scaled time: five real seconds at the slow scale.
constexpr float kSlowSeconds = 1.0f;
}  // namespace

void Barrel::getHit() {
    startRoutine("slowmo");
}

platform::Routine Barrel::slowmo() {
    world().time().setTimeScale(kSlowScale);
    co_await platform::waitSeconds(kSlowSeconds);
    // Restored before the event goes out, so a time scale set by a listener is not overwritten
    // here. The scale returns to 1 whatever it was before the hit.
    world().time().setTimeScale(1.0f);
    EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this);
}

SKRAAL_CLASS(Barrel) {
    c.base<platform::Behaviour>();
    c.field("ExpoliionEffect", &Barrel::ExpoliionEffect);
    c.method("getHit", &Barrel::getHit);
    c.routine("slowmo", &Barrel::slowmo);
}
