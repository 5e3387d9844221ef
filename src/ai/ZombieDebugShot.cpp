/*
 * On a key press, casts one ray from the main camera along its view and, if the collider struck
 * belongs to a zombie, logs the hit and deals the damage to that zombie's state machine. Nothing
 * is kept between frames. A step that finds nothing (no key press, no main camera, nothing in
 * range, no zombie) ends the shot quietly.
 */
#include "ai/ZombieDebugShot.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
// A weapon's shot pushes the part hit along the shot, this hard.
constexpr float kShotForce = 5.0f;
}  // namespace

void ZombieDebugShot::update() {
    if (!world().input().keyDown(key)) return;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    namespace layers = platform::layers;
    // Zombies are struck on their limbs; walls stop the shot.
    const int mask = layers::maskOf(layers::nameToLayer("AI Body Part")) | layers::maskOf(layers::kDefault);
    const platform::Transform& view = camera->transform();
    platform::RaycastHit hit;
    if (!world().physics().raycast(view.position(), view.forward(), hit, range, mask,
                                   platform::QueryTriggerInteraction::Ignore))
        return;
    // The collider struck is a limb's, while the state machine may sit higher up, so the search
    // climbs the parents. A wall yields null and simply absorbs the shot.
    auto* zombie = hit.collider->gameObject().getComponentInParent<Noct_AIZombieStateMachine>();
    if (!zombie) return;
    world().log().info("Debug shot hits " + zombie->gameObject().name() + " in the " +
                       hit.collider->gameObject().name());
    zombie->TakeDamage(hit.point, view.forward() * kShotForce, damage, hit.rigidbody, 0);
}

SKRAAL_CLASS(ZombieDebugShot) {
    c.base<platform::Behaviour>();
    c.field("key", &ZombieDebugShot::key);
    c.field("damage", &ZombieDebugShot::damage);
    c.field("range", &ZombieDebugShot::range);
}
