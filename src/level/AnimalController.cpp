/*
 * Runs the sequence that follows a hit on an animal: the death clip plays and the collider goes
 * off at once, while a routine slows time, restores it, waits again and relays the level's
 * failure.
 */
#include "level/AnimalController.h"

#include "core/EventRelay.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kSlowScale = 0.5f;
constexpr float kSlowSeconds = 2.0f;
constexpr float kAfterSeconds = 2.0f;
}  // namespace

void AnimalController::awake() {
    _animation = getComponent<platform::ClipAnimation>();
    _boxCollider = getComponent<platform::BoxCollider>();
}

void AnimalController::getHit() {
    if (_animation) _animation->play("death");
    startRoutine("waitForDeath");
    // A dead animal cannot be hit again.
    if (_boxCollider) _boxCollider->setEnabled(false);
}

platform::Routine AnimalController::waitForDeath() {
    world().time().setTimeScale(kSlowScale);
    co_await platform::waitSeconds(kSlowSeconds);
    // Sets normal speed outright instead of the earlier scale, so a different scale in force
    // before the hit is not brought back.
    world().time().setTimeScale(1.0f);
    co_await platform::waitSeconds(kAfterSeconds);
    EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this);
}

SKRAAL_CLASS(AnimalController) {
    c.base<platform::Behaviour>();
    c.method("getHit", &AnimalController::getHit);
    c.routine("waitForDeath", &AnimalController::waitForDeath);
}
