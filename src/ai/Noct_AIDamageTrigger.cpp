/*
 * Turns contact with the player into blood and health loss while the animator's blow parameter is
 * high. At start the trigger finds the machine below the root of its hierarchy and takes the
 * animator from it. Each stay report then reads the parameter through the stored hash; without an
 * animator nothing happens.
 */
#include "ai/Noct_AIDamageTrigger.h"

#include "ai/GameSceneManager.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/Noct_PlayerHealth.h"

namespace {
// The blow parameter's value above which the blow lands.
constexpr float kBlowThreshold = 0.9f;
}  // namespace

void Noct_AIDamageTrigger::start() {
    _stateMachine = transform().root().gameObject().getComponentInChildren<Noct_AIStateMachine>();
    // The machine fills in its animator in awake, so it is read here and not earlier.
    if (_stateMachine) _animator = _stateMachine->animator();
    _parameterHash = platform::Animator::stringToHash(_parameter);
}

void Noct_AIDamageTrigger::onTriggerStay(platform::Collider& other) {
    if (!_animator || !other.gameObject().compareTag("Player")) return;
    if (_animator->getFloat(_parameterHash) <= kBlowThreshold) return;
    GameSceneManager* scene = GameSceneManager::instance();
    if (platform::ParticleSystem* blood = scene ? scene->bloodParticles() : nullptr) {
        // The burst takes the camera's rotation, or keeps the emitter's own without a main camera.
        const platform::Camera* camera = platform::Camera::main();
        blood->transform().setPositionAndRotation(
            transform().position(), camera ? camera->transform().rotation() : blood->transform().rotation());
        blood->emit(_bloodParticlesBurstAmount);
    }
    // Reached even when the scene has no blood emitter.
    if (auto* health = world().findObjectOfType<Noct_PlayerHealth>()) health->TakeDamage(_damageAmount);
}

SKRAAL_CLASS(Noct_AIDamageTrigger) {
    c.base<platform::Behaviour>();
    c.field("_parameter", &Noct_AIDamageTrigger::_parameter);
    c.field("_bloodParticlesBurstAmount", &Noct_AIDamageTrigger::_bloodParticlesBurstAmount);
    c.field("_damageAmount", &Noct_AIDamageTrigger::_damageAmount);
}
