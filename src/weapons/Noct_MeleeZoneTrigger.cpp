#include "weapons/Noct_MeleeZoneTrigger.h"

#include "ai/GameSceneManager.h"
#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"

void Noct_MeleeZoneTrigger::onTriggerEnter(platform::Collider& other) {
    setInMeleeRange(other, true);
}

void Noct_MeleeZoneTrigger::onTriggerExit(platform::Collider& other) {
    setInMeleeRange(other, false);
}

// An enemy's sensor is registered with its machine too, but sensing the player is not being in reach.
void Noct_MeleeZoneTrigger::setInMeleeRange(platform::Collider& other, bool inRange) {
    if (other.isTrigger()) return;
    GameSceneManager* registry = GameSceneManager::instance();
    if (!registry) return;
    if (Noct_AIStateMachine* machine = registry->GetAIStateMachine(other.instanceId()))
        machine->setInMeleeRange(inRange);
}

SKRAAL_CLASS(Noct_MeleeZoneTrigger) {
    c.base<platform::Behaviour>();
}
