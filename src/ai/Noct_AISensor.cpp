/*
 * Relays the enter, stay and exit reports of its trigger to the enemy's machine, tagged with their
 * phase; the machine passes them on to its current state. While no machine is set, reports are
 * dropped.
 */
#include "ai/Noct_AISensor.h"

#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"

void Noct_AISensor::setParentStateMachine(Noct_AIStateMachine* machine) {
    _parentStateMachine = machine;
}

void Noct_AISensor::onTriggerEnter(platform::Collider& other) {
    if (_parentStateMachine) _parentStateMachine->OnTriggerEvent(AITriggerEventType::Enter, other);
}

void Noct_AISensor::onTriggerStay(platform::Collider& other) {
    if (_parentStateMachine) _parentStateMachine->OnTriggerEvent(AITriggerEventType::Stay, other);
}

void Noct_AISensor::onTriggerExit(platform::Collider& other) {
    if (_parentStateMachine) _parentStateMachine->OnTriggerEvent(AITriggerEventType::Exit, other);
}

SKRAAL_CLASS(Noct_AISensor) {
    c.base<platform::Behaviour>();
}
