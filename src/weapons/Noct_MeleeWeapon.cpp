/*
 * A press of the attack button runs through a chain of routines: update picks one of two attacks,
 * swing starts the clip and sound and waits, and MeleeHit casts the ray, hands a hit to
 * resolveBlow and waits out the cooldown. The attacking flag ties the chain together: swing sets
 * it, MeleeHit clears it at the end, and maySwing refuses a new swing in between. Cameras and the
 * player's hiding state are looked up once in awake and may be absent, so their users test them
 * first.
 */
#include "weapons/Noct_MeleeWeapon.h"

#include <algorithm>

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/BusyFlags.h"
#include "weapons/WeaponHit.h"
#include "weapons/WeaponNoise.h"

namespace {
constexpr float kEnemyPush = 5.0f;
// Effects stand this far off the struck surface.
constexpr float kEffectLift = 0.1f;
// Seconds from the start of a swing to its ray, the first for attackAnim and the second for
// secondaryAttackAnim.
constexpr float kFirstSwingDelay = 0.05f;
constexpr float kSecondSwingDelay = 0.1f;
constexpr float kSwingFade = 0.1f;
}  // namespace

void Noct_MeleeWeapon::awake() {
    if (auto* source = getComponent<platform::AudioSource>()) source->volume = soundsVolume;
    coolit = cooldown + 0.1f;
    // The length stays at its preset value when there is no animation component or it has no clip
    // of that name.
    if (weaponAnim)
        if (const platform::ClipState* s = weaponAnim->state(putDownAnim)) putDownLenght = s->length();
    if (platform::GameObject* camera = world().find("WeaponsCamera"))
        weaponCam = camera->getComponent<platform::Camera>();
    if (platform::GameObject* player = world().find("Player"))
        playerHiding = player->getComponent<Noct_Hiding>();
}

bool Noct_MeleeWeapon::maySwing() const {
    if (BusyFlags::now().any()) return false;
    // Without a Noct_Hiding on the player, the player counts as not hiding.
    if (playerHiding && playerHiding->Hiding) return false;
    if (!world().input().buttonDown("WeaponShoot") || attacking || secondaryAttackAnim.empty()) return false;
    // Not during the draw or the put-away, nor while the last swing's clip still plays.
    return !(weaponAnim && weaponAnim->isPlaying());
}

void Noct_MeleeWeapon::update() {
    if (maySwing()) {
        coolStuff = 0;
        // One draw decides the attack for this press. Both routines go through swing and differ
        // only in the clip and in the delay before the ray.
        if (world().random().range(0, 2) == 0)
            startRoutine(Attack(), "Attack");
        else
            startRoutine(SecondaryAttack(), "SecondaryAttack");
    }
    coolit = std::clamp(coolit, 0.0f, 1.0f);
    coolStuff += world().time().deltaTime();
    // At rest the timer is pinned to its full value, which makes coolit 1. During a swing it
    // counts up from 0: with cooldown 0.1 the full value is 0.2, so 0.05 s into the swing coolit
    // is 0.25.
    if (!attacking) coolStuff = cooldown + 0.1f;
    coolit = coolStuff / (cooldown + 0.1f);
}

// A swing cut short by the put-away never reaches its end; the next draw must be able to swing again.
void Noct_MeleeWeapon::onDisable() {
    attacking = false;
}

platform::Routine Noct_MeleeWeapon::Attack() {
    co_await swing(attackAnim, kFirstSwingDelay);
}

platform::Routine Noct_MeleeWeapon::SecondaryAttack() {
    co_await swing(secondaryAttackAnim, kSecondSwingDelay);
}

// With cooldown 0.1, Attack casts its ray no earlier than 0.05 s and frees the flag no earlier
// than 0.15 s; for SecondaryAttack it is 0.1 s and 0.2 s. A clip that plays longer than this still
// holds back the next swing through maySwing.
platform::Routine Noct_MeleeWeapon::swing(std::string clip, float delay) {
    attacking = true;
    if (weaponAnim) weaponAnim->crossFade(clip, kSwingFade);
    if (auto* source = getComponent<platform::AudioSource>()) {
        source->pitch = world().random().range(0.9f, 1.05f);
        // With no sounds listed the source keeps the clip it has and still plays. The size is cast
        // to int so that the draw is made between whole numbers and can serve as an index.
        if (!meleeSounds.empty())
            source->clip = meleeSounds[static_cast<std::size_t>(
                world().random().range(0, static_cast<int>(meleeSounds.size())))];
        source->play();
    }
    co_await platform::waitSeconds(delay);
    // Started on its own and not awaited, so swing ends here while attacking stays true until
    // MeleeHit has finished.
    startRoutine(MeleeHit(), "MeleeHit");
}

platform::Routine Noct_MeleeWeapon::MeleeHit() {
    // Without a hit point no ray is cast, yet the wait and the reset below still run; otherwise
    // attacking would stay true and block later swings.
    if (hitPosition) {
        platform::RaycastHit struck;
        // Trigger volumes (sensors, zones) stop no blow.
        if (world().physics().raycast(hitPosition->position(), hitPosition->forward(), struck, meleeRange,
                                      layersToAffect.value, platform::QueryTriggerInteraction::Ignore))
            resolveBlow(struck);
    }
    // A miss costs the same cooldown as a hit.
    co_await platform::waitSeconds(cooldown);
    attacking = false;
}

// Direction through the middle of the weapon camera's picture, used to push enemies the way the
// player looks. The blow's own ray does not use it; that one follows hitPosition. Without a camera
// the weapon's forward axis stands in.
platform::Vector3 Noct_MeleeWeapon::viewDirection() const {
    if (!weaponCam) return transform().forward();
    // Halved as a whole number, so an odd size is rounded down: 1921 pixels give 960.
    const float x = static_cast<float>(static_cast<int>(weaponCam->pixelWidth()) / 2);
    const float y = static_cast<float>(static_cast<int>(weaponCam->pixelHeight()) / 2);
    return weaponCam->screenPointToRay({x, y, 0}).direction;
}

void Noct_MeleeWeapon::resolveBlow(const platform::RaycastHit& struck) {
    const platform::Quaternion rotation = weapon_hit::surfaceRotation(struck);
    const platform::Vector3 position = struck.point + struck.normal * kEffectLift;
    // Applied at the struck point rather than the centre of mass, so an off-centre blow also turns
    // the body.
    if (struck.rigidbody) struck.rigidbody->addForceAtPosition(transform().forward() * force, struck.point);
    // Reached only when the ray struck something, so a swing through empty air emits no noise from
    // here.
    if (auto* noise = getComponentInChildren<WeaponNoise>()) noise->Emit();
    if (weapon_hit::standingBarricade(struck)) {
        weapon_hit::damageBarricade(struck, damage);
        hitMarker();
        weapon_hit::spawnEffect(Wood, position, rotation);
    }
    if (Noct_AIZombieStateMachine* zombie = weapon_hit::enemyMachine(struck)) {
        zombie->TakeDamage(struck.point, viewDirection() * kEnemyPush, damage, struck.rigidbody, 0);
        weapon_hit::spawnEffect(Blood, position, rotation);
        hitMarker();
    }
    placeSurfaceEffect(struck, position, rotation);
}

// By the tag of what was struck: the body when the collider belongs to one.
void Noct_MeleeWeapon::placeSurfaceEffect(const platform::RaycastHit& struck, platform::Vector3 position,
                                          platform::Quaternion rotation) {
    const platform::Transform* surface = struck.transform ? struck.transform : &struck.collider->transform();
    const std::string& tag = surface->gameObject().tag();
    if (tag == "Enemy") {
        weapon_hit::spawnEffect(Blood, position, rotation);
        weapon_hit::sendEnemyDamage(struck, damage);
        hitMarker();
        return;
    }
    // A tag equals at most one of these names, so at most one effect is spawned here; a tag
    // outside the list gets none. A new surface kind needs its own line and its own effect object.
    if (tag == "Untagged") weapon_hit::spawnEffect(Default, position, rotation);
    if (tag == "Dirt") weapon_hit::spawnEffect(Dirt, position, rotation);
    if (tag == "Metal") weapon_hit::spawnEffect(Metal, position, rotation);
    if (tag == "Concrete") weapon_hit::spawnEffect(Concrete, position, rotation);
    if (tag == "Wood") weapon_hit::spawnEffect(Wood, position, rotation);
}

void Noct_MeleeWeapon::hitMarker() {
    // The message name is a plain string, so the compiler does not notice if the receiving method
    // is renamed.
    gameObject().sendMessageUpwards("HitMarker");
}

SKRAAL_CLASS(Noct_MeleeWeapon) {
    c.base<platform::Behaviour>();
    c.field("weaponName", &Noct_MeleeWeapon::weaponName);
    c.field("meleeRange", &Noct_MeleeWeapon::meleeRange);
    c.field("damage", &Noct_MeleeWeapon::damage);
    c.field("force", &Noct_MeleeWeapon::force);
    c.field("cooldown", &Noct_MeleeWeapon::cooldown);
    c.field("hitPosition", &Noct_MeleeWeapon::hitPosition);
    c.field("layersToAffect", &Noct_MeleeWeapon::layersToAffect);
    c.field("Default", &Noct_MeleeWeapon::Default);
    c.field("Metal", &Noct_MeleeWeapon::Metal);
    c.field("Concrete", &Noct_MeleeWeapon::Concrete);
    c.field("Dirt", &Noct_MeleeWeapon::Dirt);
    c.field("Wood", &Noct_MeleeWeapon::Wood);
    c.field("Blood", &Noct_MeleeWeapon::Blood);
    c.field("weaponAnim", &Noct_MeleeWeapon::weaponAnim);
    c.field("attackAnim", &Noct_MeleeWeapon::attackAnim);
    c.field("secondaryAttackAnim", &Noct_MeleeWeapon::secondaryAttackAnim);
    c.field("putDownAnim", &Noct_MeleeWeapon::putDownAnim);
    c.field("drawAnim", &Noct_MeleeWeapon::drawAnim);
    c.field("putDownLenght", &Noct_MeleeWeapon::putDownLenght);
    c.field("meleeSounds", &Noct_MeleeWeapon::meleeSounds);
    c.field("PutDownSound", &Noct_MeleeWeapon::PutDownSound);
    c.field("DrawSound", &Noct_MeleeWeapon::DrawSound);
    c.field("soundsVolume", &Noct_MeleeWeapon::soundsVolume);
    c.field("bodyHit", &Noct_MeleeWeapon::bodyHit);
    c.field("coolStuff", &Noct_MeleeWeapon::coolStuff);
    c.field("coolit", &Noct_MeleeWeapon::coolit);
    c.field("attacking", &Noct_MeleeWeapon::attacking);
    c.field("weaponCam", &Noct_MeleeWeapon::weaponCam);
    c.field("playerHiding", &Noct_MeleeWeapon::playerHiding);
    // These are the same names that update and swing pass to startRoutine. swing itself is not
    // registered, as it is only awaited directly.
    c.routine("Attack", &Noct_MeleeWeapon::Attack);
    c.routine("SecondaryAttack", &Noct_MeleeWeapon::SecondaryAttack);
    c.routine("MeleeHit", &Noct_MeleeWeapon::MeleeHit);
}
