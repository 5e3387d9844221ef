/*
 * Turns one raycast hit into its consequences: lookups find what was struck, senders pass the
 * damage on as messages, and the effect helpers leave marks in the world. The two lookups answer
 * null for a hit without a collider, but the senders use the collider directly, as does
 * placeImpact once it has a template, so callers need a real hit first.
 */
#include "weapons/WeaponHit.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "inventory/Noct_DoorBarricade.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace weapon_hit {

namespace {
// Bullet holes sit this far off the surface, so they do not flicker into it.
constexpr float kImpactLift = 0.02f;
}  // namespace

Noct_AIZombieStateMachine* enemyMachine(const platform::RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject().getComponentInParent<Noct_AIZombieStateMachine>()
                        : nullptr;
}

Noct_DoorBarricade* standingBarricade(const platform::RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    auto* plank = hit.collider->gameObject().getComponent<Noct_DoorBarricade>();
    // Health of 1 still stands; 0 or less gives null, just like an object without a plank.
    return plank && plank->health > 0 ? plank : nullptr;
}

void damageBarricade(const platform::RaycastHit& hit, int damage) {
    hit.collider->gameObject().sendMessage("ApplyDamage", damage, platform::SendOptions::RequireReceiver);
}

void sendEnemyDamage(const platform::RaycastHit& hit, int damage, bool alsoGetHit) {
    platform::GameObject& struck = hit.collider->gameObject();
    struck.sendMessageUpwards("GetDamage", damage);
    if (alsoGetHit) struck.sendMessageUpwards("GetHit");
}

platform::Quaternion surfaceRotation(const platform::RaycastHit& hit) {
    // A floor with normal (0, 1, 0) gives no rotation; a wall with normal (1, 0, 0) gives a
    // quarter turn.
    return platform::Quaternion::fromToRotation(platform::Vector3::up(), hit.normal);
}

void spawnEffect(const platform::Ref<platform::GameObject>& effect, platform::Vector3 position,
                 platform::Quaternion rotation) {
    if (!effect) return;
    effect->world().instantiate(*effect, position, rotation);
}

void placeImpact(const platform::Ref<platform::GameObject>& effect, const platform::RaycastHit& hit,
                 platform::Quaternion rotation, float scale) {
    if (!effect) return;
    platform::GameObject& placed = effect->world().instantiate(*effect, hit.point, rotation);
    platform::Transform& t = placed.transform();
    // Moved along the normal: on a floor struck at height 0 the hole ends up at 0.02.
    t.setPosition(t.position() + hit.normal * kImpactLift);
    t.setLocalScale({scale, scale, scale});
    t.setParent(&hit.collider->transform(), true);
}

}  // namespace weapon_hit
