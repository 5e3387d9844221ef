/*
 * Casts a ray from the main camera on the press of a button and sends the damage to the object it
 * hits. Nothing happens without a main camera or a hit within reach.
 */
#include "inventory/BarricadeDebugHit.h"

#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

void BarricadeDebugHit::update() {
    if (!world().input().buttonDown("DebugHit")) return;
    platform::Camera* view = platform::Camera::main();
    if (!view) return;
    // The player's own body surrounds the camera.
    const int mask = platform::Physics::kDefaultRaycastLayers &
                     ~platform::layers::maskOf(platform::layers::nameToLayer("Player"));
    platform::RaycastHit hit;
    // Triggers are ignored so that an invisible zone in front of a barricade does not take the hit
    // in its place.
    if (world().physics().raycast(view->transform().position(), view->transform().forward(), hit, reach, mask,
                                  platform::QueryTriggerInteraction::Ignore))
        hit.collider->gameObject().sendMessage("ApplyDamage", damage);
}

SKRAAL_CLASS(BarricadeDebugHit) {
    c.base<platform::Behaviour>();
    c.field("damage", &BarricadeDebugHit::damage);
    c.field("reach", &BarricadeDebugHit::reach);
}
