/*
 * Turns what the zombie's sensor reports into threats, and gives the states their shared turning
 * and navigation helpers. OnTriggerEvent sorts a collider by its tag; the handler it picks
 * measures the distance from the sensor and, if its tests pass, writes VisualThreat or AudioThreat
 * on the machine. All of this goes through _zombieStateMachine, which SetStateMachine fills. The
 * helpers from turnTowards to resumeAgent use it unchecked, so they need an attached machine,
 * which is what enterState's result tells. The sight tests also need the layer masks that awake
 * builds.
 */
#include "ai/Noct_AIZombieState.h"

#include <typeinfo>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using platform::Collider;
using platform::Vector3;
namespace layers = platform::layers;

void Noct_AIZombieState::awake() {
    const int player = layers::maskOf(layers::nameToLayer("Player"));
    const int bodyPart = layers::maskOf(layers::nameToLayer("AI Body Part"));
    const int aggravator = layers::maskOf(layers::nameToLayer("Visual Aggravator"));
    // The default layer, where walls and level geometry are, blocks the view too.
    const int geometry = layers::maskOf(layers::kDefault);
    // Body parts are in both masks so that another zombie standing in between blocks the view.
    // Only the second mask has the aggravators, so they can't hide a player.
    _playerLayerMask = player | bodyPart | geometry;
    _visualLayerMask = player | bodyPart | aggravator | geometry;
    _bodyPartLayer = layers::nameToLayer("AI Body Part");
}

void Noct_AIZombieState::SetStateMachine(Noct_AIStateMachine* stateMachine) {
    // The type must match exactly: a class derived from the zombie machine is refused too, and
    // both references then keep what they held.
    if (!stateMachine || typeid(*stateMachine) != typeid(Noct_AIZombieStateMachine)) return;
    _stateMachine = stateMachine;
    _zombieStateMachine = static_cast<Noct_AIZombieStateMachine*>(stateMachine);
}

void Noct_AIZombieState::OnTriggerEvent(AITriggerEventType eventType, Collider& other) {
    // Leaving the sensor doesn't clear a threat here; an exit is simply ignored.
    if (eventType == AITriggerEventType::Exit || !_zombieStateMachine) return;
    // Read once before any handler runs, so the handlers judge the new collider against the threat
    // known before this event.
    const AITargetType current = _zombieStateMachine->VisualThreat.type();
    if (other.compareTag("Player")) {
        perceivePlayer(other, current);
    } else if (other.compareTag("AI Flashlight")) {
        if (current != AITargetType::Visual_Player) perceiveFlashlight(other);
    } else if (other.compareTag("AI Sound Emitter")) {
        perceiveSound(other);
    } else if (other.compareTag("AI Food")) {
        perceiveFood(other, current);
    }
}

// A nearer player beats a farther one.
void Noct_AIZombieState::perceivePlayer(Collider& other, AITargetType current) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const Vector3 position = other.transform().position();
    const float d = Vector3::distance(zombie.sensorPosition(), position);
    // Distance counts only between players; any other visual threat gives way to a visible player
    // however near it is. The cheap comparison comes before the ray cast, and an equal distance
    // keeps the old entry.
    if (current == AITargetType::Visual_Player && d >= zombie.VisualThreat.distance()) return;
    platform::RaycastHit hit;
    if (ColliderIsVisible(other, hit, _playerLayerMask))
        zombie.VisualThreat.Set(AITargetType::Visual_Player, &other, position, d);
}

// The beam is noticed when its near end is close, measured in beam lengths; it needs no line of sight.
void Noct_AIZombieState::perceiveFlashlight(Collider& other) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    auto* beam = dynamic_cast<platform::BoxCollider*>(&other);
    if (!beam) return;
    const float length = beam->size().z * beam->transform().lossyScale().z;
    // A beam without length would make the division below meaningless.
    if (length <= 0.0f) return;
    const Vector3 position = other.transform().position();
    const float d = Vector3::distance(zombie.sensorPosition(), position);
    // With a beam 10 long, a distance of 4 gives 0.4, which passes the default sight and
    // intelligence of 0.5; a distance of 6 gives 0.6 and goes unnoticed.
    const float aggravation = d / length;
    if (aggravation <= zombie.sight() && aggravation <= zombie.intelligence())
        zombie.VisualThreat.Set(AITargetType::Visual_Light, &other, position, d);
}

// The emitter's sphere is its loudness; poor hearing shrinks the part of it that is heard.
void Noct_AIZombieState::perceiveSound(Collider& other) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    Vector3 center;
    // Starts at zero so that if the conversion writes no radius, the sound is dropped below,
    // before the division.
    float radius = 0;
    ConvertSphereColliderToWorldSpace(dynamic_cast<platform::SphereCollider*>(&other), center, radius);
    if (radius <= 0.0f) return;
    const float d = Vector3::distance(zombie.sensorPosition(), center);
    const float f = d / radius;
    // With hearing 1 a sound carries to the full radius. With hearing 0.5 the test is f * 1.5 > 1,
    // so it is heard up to two thirds of the radius, and with hearing 0 up to half.
    if (f + f * (1.0f - zombie.hearing()) > 1.0f) return;
    if (d < zombie.AudioThreat.distance()) zombie.AudioThreat.Set(AITargetType::Audio, &other, center, d);
}

// Food only while hungry and while nothing more pressing is known, nearest first.
void Noct_AIZombieState::perceiveFood(Collider& other, AITargetType current) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    if (current == AITargetType::Visual_Player || current == AITargetType::Visual_Light) return;
    // A satisfaction of exactly 0.9 still counts as hungry, and any known sound keeps the zombie
    // from food.
    if (zombie.satisfaction() > 0.9f || zombie.AudioThreat.type() != AITargetType::None) return;
    const Vector3 position = other.transform().position();
    const float d = Vector3::distance(position, zombie.sensorPosition());
    platform::RaycastHit hit;
    if (d < zombie.VisualThreat.distance() && ColliderIsVisible(other, hit, _visualLayerMask))
        zombie.VisualThreat.Set(AITargetType::Visual_Food, &other, position, d);
}

// The mask must contain the layer of the collider's own object, or the ray can't meet it and the
// answer is false. After a blocked view hitInfo holds the blocker, so it means the target only
// when the result is true.
bool Noct_AIZombieState::ColliderIsVisible(Collider& other, platform::RaycastHit& hitInfo, int layerMask) {
    hitInfo = {};
    if (!_zombieStateMachine) return false;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const Vector3 origin = zombie.sensorPosition();
    const Vector3 direction = other.transform().position() - origin;
    // The field of view is the full cone, so half of it lies on each side: 50 allows 25 degrees
    // off the forward direction. The ray below is shorter than the sensor: a radius of 10 with
    // sight 0.5 sees 5 units far.
    if (Vector3::angle(direction, zombie.transform().forward()) > zombie.fov() * 0.5f) return false;

    // Trigger volumes (sensors, beams, sounds) are not things that block the view.
    const auto hits =
        world().physics().raycastAll(origin, direction.normalized(), zombie.sensorRadius() * zombie.sight(),
                                     layerMask, platform::QueryTriggerInteraction::Ignore);
    // Without a "Player" no hit counts; nothing in the walk below can make or remove one.
    if (hits.empty() || !world().find("Player")) return false;
    GameSceneManager* registry = GameSceneManager::instance();
    const platform::RaycastHit* nearest = nullptr;
    for (const platform::RaycastHit& hit : hits) {
        // The walk keeps the smallest distance itself and so doesn't depend on the order of the
        // hits.
        if (!hit.collider || (nearest && hit.distance >= nearest->distance)) continue;
        if (hit.collider->gameObject().layer() == _bodyPartLayer) {
            const Noct_AIStateMachine* owner = registry && hit.rigidbody
                                                   ? registry->GetAIStateMachine(hit.rigidbody->instanceId())
                                                   : nullptr;
            // Only limbs registered to this zombie are looked through. A limb without a rigid
            // body, or with no scene manager to ask, has no known owner and blocks the view like a
            // wall.
            if (owner == &zombie) continue;
        }
        nearest = &hit;
    }
    if (!nearest) return false;
    hitInfo = *nearest;
    // Objects are compared, not colliders, so a hit on another collider of the same object also
    // counts as seeing it.
    return &nearest->collider->gameObject() == &other.gameObject();
}

bool Noct_AIZombieState::enterState(const char* name) {
    world().log().info(std::string("Entering ") + name + " State");
    if (!_zombieStateMachine) return false;
    _zombieStateMachine->NavAgentControl(true, false);
    return true;
}

void Noct_AIZombieState::turnTowards(Vector3 direction, float slerpSpeed) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    // A direction of almost no length has no heading to turn to, so the zombie keeps the one it
    // has.
    if (zombie.useRootRotation() || direction.sqrMagnitude() < platform::mathf::kEpsilon) return;
    platform::Transform& t = zombie.transform();
    // The fraction applies to the angle still left, so the turn slows as it nears its goal: at
    // speed 5 and a frame of 0.02 seconds, a tenth of the remaining angle is covered.
    t.setRotation(platform::Quaternion::slerp(t.rotation(), platform::Quaternion::lookRotation(direction),
                                              world().time().deltaTime() * slerpSpeed));
}

void Noct_AIZombieState::face(Vector3 direction) {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    if (zombie.useRootRotation() || direction.sqrMagnitude() < platform::mathf::kEpsilon) return;
    zombie.transform().setRotation(platform::Quaternion::lookRotation(direction));
}

Vector3 Noct_AIZombieState::flatDirectionToTarget() const {
    const Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const Vector3 position = zombie.transform().position();
    Vector3 target = zombie.targetPosition();
    // Without this a target higher or lower than the zombie would tilt its whole body when the
    // result is passed to turnTowards or face. The result isn't normalized, and is zero for a
    // target straight above, which both of them ignore.
    target.y = position.y;
    return target - position;
}

void Noct_AIZombieState::promote(const AITarget& threat) {
    _zombieStateMachine->SetTarget(threat);
}

void Noct_AIZombieState::setDestination(Vector3 destination) {
    if (platform::NavMeshAgent* agent = _zombieStateMachine->navAgent()) agent->setDestination(destination);
}

void Noct_AIZombieState::resumeAgent() {
    if (platform::NavMeshAgent* agent = _zombieStateMachine->navAgent()) agent->isStopped = false;
}

int Noct_AIZombieState::randomSign() {
    return platform::mathf::sign(world().random().range(-1.0f, 1.0f)) > 0 ? 1 : -1;
}

// The caller owns currentWeight and must keep it between calls, since each call moves it only a
// fraction dt of the way: from 0 towards 1 with dt 0.02 it becomes 0.02, then 0.0396.
void Noct_AIZombieState::lookAtTarget(float& currentWeight, float lookAtWeight, float angleThreshold) {
    if (!_zombieStateMachine) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    platform::Animator* animator = zombie.animator();
    const float dt = world().time().deltaTime();
    const platform::Transform& t = zombie.transform();
    if (Vector3::angle(t.forward(), zombie.targetPosition() - t.position()) < angleThreshold) {
        // The look-at point is raised one unit above the target's position. It is left alone once
        // the target is outside the angle, so the head eases out from the last point.
        if (animator) animator->setLookAtPosition(zombie.targetPosition() + Vector3::up());
        currentWeight = platform::mathf::lerp(currentWeight, lookAtWeight, dt);
    } else {
        currentWeight = platform::mathf::lerp(currentWeight, 0.0f, dt);
    }
    if (animator) animator->setLookAtWeight(currentWeight);
}

// No fields are listed: the masks come from awake and the machine from SetStateMachine.
SKRAAL_CLASS(Noct_AIZombieState) {
    c.base<Noct_AIState>();
}
