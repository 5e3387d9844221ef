/*
 * Counts down a plank's health and, at zero, runs the breaking routine once. That routine lowers
 * barricadesValue on the jammed door, which is how the door learns that a plank is gone, then lets
 * the plank fall and may destroy it later. Collisions play a random knock, before and after
 * breaking.
 */
#include "inventory/Noct_DoorBarricade.h"

#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_NormalDoor.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Impact volume per unit of relative speed.
constexpr float kImpactVolumePerSpeed = 0.1f;
}  // namespace

void Noct_DoorBarricade::start() {
    aSource = getComponent<platform::AudioSource>();
}

void Noct_DoorBarricade::ApplyDamage(int damage) {
    // Also stops a plank whose health was left at the default 0: it counts as broken already.
    if (health <= 0) return;
    health -= damage;
    if (health > 0) return;
    // An overshoot is evened out: health 3 hit for 5 goes to -2 and is stored as 0.
    health = 0;
    startRoutine(DestroyBarricade(), "DestroyBarricade");
}

platform::Routine Noct_DoorBarricade::DestroyBarricade() {
    world().log().info(gameObject().name() + " broken", this);
    if (jammingDoor) {
        // The hinged door is tried first and the draggable one only if that is absent, so one
        // plank lowers one counter.
        if (auto* door = jammingDoor->getComponent<Noct_NormalDoor>())
            --door->barricadesValue;
        else if (auto* draggable = jammingDoor->getComponent<Noct_DraggableDoor>())
            --draggable->barricadesValue;
    }
    if (aSource && destroySound) aSource->playOneShot(destroySound);
    // No longer kinematic, the body is moved by physics and the plank drops.
    if (auto* body = getComponent<platform::Rigidbody>()) body->setIsKinematic(false);
    if (!destroyAfterTime) co_return;
    co_await platform::waitSeconds(destroyTimer);
    world().destroy(gameObject());
}

void Noct_DoorBarricade::onCollisionEnter(const platform::Collision& collision) {
    if (!aSource || impactSounds.empty()) return;
    platform::AudioClip* clip =
        impactSounds[world().random().range(0, static_cast<int>(impactSounds.size()))];
    // The volume grows with the impact: a relative speed of 5 with a modifier of 1 plays at 0.5.
    if (clip)
        aSource->playOneShot(clip, collision.relativeSpeed() * kImpactVolumePerSpeed * impactAudioModifier);
}

SKRAAL_CLASS(Noct_DoorBarricade) {
    c.base<platform::Behaviour>();
    c.field("health", &Noct_DoorBarricade::health);
    c.field("jammingDoor", &Noct_DoorBarricade::jammingDoor);
    c.field("destroyAfterTime", &Noct_DoorBarricade::destroyAfterTime);
    c.field("destroyTimer", &Noct_DoorBarricade::destroyTimer);
    c.field("destroySound", &Noct_DoorBarricade::destroySound);
    c.field("impactSounds", &Noct_DoorBarricade::impactSounds);
    c.field("impactAudioModifier", &Noct_DoorBarricade::impactAudioModifier);
    c.field("aSource", &Noct_DoorBarricade::aSource);
    c.method("ApplyDamage", &Noct_DoorBarricade::ApplyDamage);
}
