// The firearm's shots: the fire modes, what a bullet or pellet does to what it strikes, the recoil, the
// empty click and the muzzle flash.
#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/WeaponHit.h"
#include "weapons/WeaponNoise.h"

namespace {
// The largest sideways and vertical offset of a shot per unit of distance, per unit of spread.
constexpr float kSpreadPerUnit = 0.01f;
// A struck enemy is pushed along the view this hard.
constexpr float kEnemyPush = 5.0f;
// The empty click repeats at most this often.
constexpr float kEmptyClickTime = 0.2f;
constexpr float kEmptyClickVolume = 0.3f;
// Blood on an "Enemy" surface stands this far off it.
constexpr float kBloodLift = 0.1f;
}  // namespace

void Noct_FireWeapon::FireSemi() {
    if (reloading || bulletsLeft <= 0) {
        if (bulletsLeft == 0) startRoutine(OutOfAmmo(), "OutOfAmmo");
        return;
    }
    // No stored-up shots after a pause.
    if (nextFireTime < now() - fireRate) nextFireTime = now() - world().time().deltaTime();
    while (nextFireTime < now()) {
        FireOneBullet();
        nextFireTime = now() + fireRate;
    }
}

void Noct_FireWeapon::FireOneBullet() {
    if (nextFireTime > now() || draw || putdown) {
        if (bulletsLeft < 1) startRoutine(OutOfAmmo(), "OutOfAmmo");
        return;
    }
    platform::RaycastHit struck;
    platform::Vector3 direction;
    if (castShot(struck, direction)) resolveBullet(struck, direction);
    if (aSource) aSource->playOneShot(soundFire);
    makeNoise();
    m_LastFrameShot = world().time().frameCount();
    playShotClip(true);
    recoil();
    bulletsLeft -= 1;
}

void Noct_FireWeapon::FireShotgun() {
    if (reloading || bulletsLeft <= 0) {
        if (bulletsLeft == 0) startRoutine(OutOfAmmo(), "OutOfAmmo");
        return;
    }
    if (draw || putdown) return;
    if (nextFireTime < now() - fireRate) nextFireTime = now() - world().time().deltaTime();
    if (now() > nextFireTime) {
        for (int i = 0; i < pelletsPerShot; ++i) FireOnePellet();
        bulletsLeft -= 1;
        nextFireTime = now() + fireRate;
    }
    // A press during the cooldown shows and sounds like a shot without firing one.
    playShotClip(false);
    if (aSource) aSource->playOneShot(soundFire, 1.0f);
    makeNoise();
    m_LastFrameShot = world().time().frameCount();
    recoil();
}

void Noct_FireWeapon::FireOnePellet() {
    platform::Vector3 direction;
    if (castShot(hit, direction)) resolvePellet(hit, direction);
}

platform::Routine Noct_FireWeapon::FireBurst() {
    int shots = 0;
    if (reloading || bursting || bulletsLeft <= 0) {
        if (bulletsLeft <= 0) startRoutine(OutOfAmmo(), "OutOfAmmo");
        co_return;
    }
    if (nextFireTime < now() - fireRate) nextFireTime = now() - world().time().deltaTime();
    if (!(now() > nextFireTime)) {
        bursting = false;
        co_return;
    }
    // A burst with fewer bullets left than its shots fires what is left and waits out the rest silently.
    while (shots < shotsPerBurst) {
        bursting = true;
        ++shots;
        if (bulletsLeft > 0) FireOneBullet();
        co_await platform::waitSeconds(burstTime);
    }
    nextFireTime = now() + fireRate;
    bursting = false;
}

platform::Routine Noct_FireWeapon::OutOfAmmo() {
    if (reloading || playing) co_return;
    playing = true;
    if (aSource) aSource->playOneShot(soundEmpty, kEmptyClickVolume);
    if (!fireEmptyAnim.empty() && weaponAnim) {
        weaponAnim->rewind(fireEmptyAnim);
        weaponAnim->play(fireEmptyAnim);
    }
    co_await platform::waitSeconds(kEmptyClickTime);
    playing = false;
}

bool Noct_FireWeapon::castShot(platform::RaycastHit& struck, platform::Vector3& direction) const {
    platform::Random& random = world().random();
    const float a = random.range(-kSpreadPerUnit, kSpreadPerUnit);
    const float b = random.range(-kSpreadPerUnit, kSpreadPerUnit);
    direction = transform().transformDirection({a * triggerTime, b * triggerTime, 1});
    const platform::Transform* holder = transform().parent();
    const platform::Vector3 origin = holder ? holder->position() : transform().position();
    // Trigger volumes (sensors, zones, sounds) stop nothing.
    return world().physics().raycast(origin, direction, struck, range, layerMask.value,
                                     platform::QueryTriggerInteraction::Ignore);
}

platform::Vector3 Noct_FireWeapon::viewDirection() const {
    const platform::Camera* view = wepCamera ? wepCamera.get() : platform::Camera::main();
    if (!view) return transform().forward();
    const float x = static_cast<float>(static_cast<int>(view->pixelWidth()) / 2);
    const float y = static_cast<float>(static_cast<int>(view->pixelHeight()) / 2);
    return view->screenPointToRay({x, y, 0}).direction;
}

void Noct_FireWeapon::resolveBullet(const platform::RaycastHit& struck, platform::Vector3 direction) {
    const float scale = world().random().range(0.5f, 1.0f);
    const platform::Quaternion rotation = weapon_hit::surfaceRotation(struck);
    if (Noct_AIZombieStateMachine* zombie = weapon_hit::enemyMachine(struck)) {
        world().log().info(WeaponName + " hits " + zombie->gameObject().name() + " in the " +
                           struck.collider->gameObject().name());
        zombie->TakeDamage(struck.point, viewDirection() * kEnemyPush, damage, struck.rigidbody, 0);
        weapon_hit::spawnEffect(Blood, struck.point, rotation);
        hitMarker();
    }
    if (weapon_hit::standingBarricade(struck)) {
        weapon_hit::damageBarricade(struck, damage);
        weapon_hit::placeImpact(Wood, struck, rotation, scale);
        hitMarker();
    }
    push(struck, direction);
    const std::string& tag = struck.collider->gameObject().tag();
    if (tag == "Enemy") {
        weapon_hit::spawnEffect(Blood, struck.point + struck.normal * kBloodLift, rotation);
        weapon_hit::sendEnemyDamage(struck, damage);
        hitMarker();
        return;
    }
    placeSurfaceImpact(tag, struck, rotation, scale, false);
}

// Pellets neither hurt a zombie's body parts nor break planks; they mark surfaces and answer "Enemy".
void Noct_FireWeapon::resolvePellet(const platform::RaycastHit& struck, platform::Vector3 direction) {
    const float scale = world().random().range(0.5f, 1.0f);
    const platform::Quaternion rotation = weapon_hit::surfaceRotation(struck);
    push(struck, direction);
    const std::string& tag = struck.collider->gameObject().tag();
    if (tag == "Enemy") {
        weapon_hit::spawnEffect(Blood, struck.point, rotation);
        weapon_hit::sendEnemyDamage(struck, damage, false);
        hitMarker();
        return;
    }
    placeSurfaceImpact(tag, struck, rotation, scale, true);
}

void Noct_FireWeapon::placeSurfaceImpact(const std::string& tag, const platform::RaycastHit& struck,
                                         platform::Quaternion rotation, float scale, bool otherTagsUntagged) {
    const platform::Ref<platform::GameObject>* effect = nullptr;
    if (tag == "Concrete")
        effect = &Concrete;
    else if (tag == "Wood")
        effect = &Wood;
    else if (tag == "Metal")
        effect = &Metal;
    else if (tag == "Dirt")
        effect = &Dirt;
    else if (tag == "Untagged" || otherTagsUntagged)
        effect = &Untagged;
    if (effect) weapon_hit::placeImpact(*effect, struck, rotation, scale);
}

// The direction is used as built, spread included, not normalised.
void Noct_FireWeapon::push(const platform::RaycastHit& struck, platform::Vector3 direction) const {
    if (struck.rigidbody) struck.rigidbody->addForceAtPosition(direction * force, struck.point);
}

void Noct_FireWeapon::recoil() {
    if (!kickGO) return;
    const float sideways = world().random().range(-kickSideways, kickSideways);
    kickGO->setLocalEulerAngles(kickGO->localEulerAngles() - platform::Vector3{kickUp, sideways, 0});
}

void Noct_FireWeapon::playShotClip(bool applySpeed) {
    if (!weaponAnim) return;
    if (applySpeed)
        if (platform::ClipState* s = weaponAnim->state(fireAnim)) s->speed = fireAnimSpeed;
    weaponAnim->rewind(fireAnim);
    weaponAnim->play(fireAnim);
}

void Noct_FireWeapon::makeNoise() {
    if (auto* noise = getComponentInChildren<WeaponNoise>()) noise->Emit();
}

void Noct_FireWeapon::hitMarker() {
    gameObject().sendMessageUpwards("HitMarker");
}

// The flash shows for exactly the frame of a shot, turned at random so no two look alike.
void Noct_FireWeapon::lateUpdate() {
    if (withSilencer || inScope) return;
    const bool shotThisFrame = m_LastFrameShot == world().time().frameCount();
    if (shotThisFrame && muzzleFlash)
        muzzleFlash->transform().rotate({0, 0, world().random().range(0.0f, 360.0f)}, platform::Space::Self);
    if (muzzleFlash) muzzleFlash->setEnabled(shotThisFrame);
    if (muzzleLight) muzzleLight->setEnabled(shotThisFrame);
}
