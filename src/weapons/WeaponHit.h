#pragma once
// What a shot or a blow does to what it strikes, shared by the firearm and the melee weapon: the zombie
// brain and the barricade it reaches, the messages an "Enemy" target answers, and the effects left on
// the surface.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/RaycastHit.h"

class Noct_AIZombieStateMachine;
class Noct_DoorBarricade;

namespace weapon_hit {

// The zombie brain on the struck collider's object or one of its parents.
Noct_AIZombieStateMachine* enemyMachine(const platform::RaycastHit& hit);
// The plank on the struck collider's object while it still stands: a broken one takes no more damage.
Noct_DoorBarricade* standingBarricade(const platform::RaycastHit& hit);
// "ApplyDamage" on the plank's object; a plank always answers it.
void damageBarricade(const platform::RaycastHit& hit, int damage);
// "GetDamage" with the damage and "GetHit", up the struck collider's parents, for targets that answer them.
void sendEnemyDamage(const platform::RaycastHit& hit, int damage, bool alsoGetHit = true);
// Turns the world's up axis onto the surface.
platform::Quaternion surfaceRotation(const platform::RaycastHit& hit);
// A copy of the effect template left in the world as spawned; nothing without a template.
void spawnEffect(const platform::Ref<platform::GameObject>& effect, platform::Vector3 position,
                 platform::Quaternion rotation);
// A bullet hole: the effect just off the surface, scaled and held by what was struck so it moves with it.
void placeImpact(const platform::Ref<platform::GameObject>& effect, const platform::RaycastHit& hit,
                 platform::Quaternion rotation, float scale);

}  // namespace weapon_hit
