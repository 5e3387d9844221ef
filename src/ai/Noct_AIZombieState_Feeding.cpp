/*
 * Feeds the zombie by raising its satisfaction while an eating animation plays. OnUpdate checks
 * the reasons to stop first: being fed, seeing anything other than food, or hearing a sound, and
 * each of them leads to Alerted. Otherwise it eats, turns to the food and shifts the body so that
 * the head nears it. The one timer, restarted on entry and after each burst, spaces out the blood.
 */
#include "ai/Noct_AIZombieState_Feeding.h"

#include <algorithm>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"

using platform::Vector3;

void Noct_AIZombieState_Feeding::OnEnterState() {
    if (!enterState("feeding")) return;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    // The lookup runs again on a later entry as long as the index is still -1, for instance when
    // there was no animator before.
    if (_eatingLayerIndex == -1 && zombie.animator())
        _eatingLayerIndex = zombie.animator()->getLayerIndex("Cinematic");
    _timer = 0;
    zombie.setFeeding(true);
    zombie.setSeeking(0);
    zombie.setSpeed(0);
    zombie.setAttackType(0);
}

void Noct_AIZombieState_Feeding::OnExitState() {
    if (_zombieStateMachine) _zombieStateMachine->setFeeding(false);
}

AIStateType Noct_AIZombieState_Feeding::OnUpdate() {
    if (!_zombieStateMachine) return AIStateType::Feeding;
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    _timer += world().time().deltaTime();
    if (zombie.satisfaction() > 0.9f) {
        // Called for its effect, not its result: the waypoint becomes the target, so Alerted turns
        // towards the path instead of the food.
        zombie.GetWaypointPosition(false);
        return AIStateType::Alerted;
    }
    // Food is left out because the zombie is already eating; any other sight interrupts the meal.
    const AITargetType seen = zombie.VisualThreat.type();
    if (seen != AITargetType::None && seen != AITargetType::Visual_Food) {
        promote(zombie.VisualThreat);
        return AIStateType::Alerted;
    }
    if (zombie.AudioThreat.type() == AITargetType::Audio) {
        promote(zombie.AudioThreat);
        return AIStateType::Alerted;
    }
    if (eatingAnimationPlays()) eat();
    turnTowards(flatDirectionToTarget(), _slerpSpeed);
    pullHeadOntoFood();
    return AIStateType::Feeding;
}

// Satisfaction must not grow during the blend into eating, so the layer has to be playing one of
// the two feeding states. A negative layer index counts as not eating.
bool Noct_AIZombieState_Feeding::eatingAnimationPlays() const {
    const platform::Animator* animator = _zombieStateMachine->animator();
    if (!animator || _eatingLayerIndex < 0) return false;
    const int playing = animator->getCurrentStateInfo(_eatingLayerIndex).shortNameHash;
    return playing == _eatingStateHash || playing == _crawlEatingStateHash;
}

void Noct_AIZombieState_Feeding::eat() {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const float dt = world().time().deltaTime();
    // At a replenish rate of 50, satisfaction grows by 0.5 per second, so a frame of 0.02 seconds
    // adds 0.01. It is capped at 1, and OnUpdate ends the meal above 0.9.
    zombie.setSatisfaction(std::min(zombie.satisfaction() + dt * zombie.replenishRate() / 100.0f, 1.0f));
    GameSceneManager* scene = GameSceneManager::instance();
    platform::ParticleSystem* blood = scene ? scene->bloodParticles() : nullptr;
    if (!blood || !_bloodParticlesMount || _timer <= _bloodParticlesBurstTime) return;
    // The particle system belongs to the scene, so it is moved to this zombie's mouth before it
    // emits.
    blood->transform().setPositionAndRotation(_bloodParticlesMount->position(),
                                              _bloodParticlesMount->rotation());
    blood->emit(_bloodParticlesBurstAmount);
    _timer = 0;
}

void Noct_AIZombieState_Feeding::pullHeadOntoFood() {
    Noct_AIZombieStateMachine& zombie = *_zombieStateMachine;
    const platform::Animator* animator = zombie.animator();
    const platform::Transform* head =
        animator ? animator->getBoneTransform(platform::HumanBodyBones::Head) : nullptr;
    if (!head) return;
    platform::Transform& t = zombie.transform();
    const Vector3 position = t.position();
    // Moves the whole body by a share of the gap between head and food: with the head 1 unit away,
    // a frame of 0.02 seconds covers 0.02 units. The steps shrink as the gap closes.
    t.setPosition(Vector3::lerp(position, position + (zombie.targetPosition() - head->position()),
                                world().time().deltaTime()));
}

SKRAAL_CLASS(Noct_AIZombieState_Feeding) {
    c.base<Noct_AIZombieState>();
    c.field("_slerpSpeed", &Noct_AIZombieState_Feeding::_slerpSpeed);
    c.field("_bloodParticlesMount", &Noct_AIZombieState_Feeding::_bloodParticlesMount);
    c.field("_bloodParticlesBurstTime", &Noct_AIZombieState_Feeding::_bloodParticlesBurstTime);
    c.field("_bloodParticlesBurstAmount", &Noct_AIZombieState_Feeding::_bloodParticlesBurstAmount);
}
