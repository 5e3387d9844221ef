/*
 * Stores the machine, which hands itself to each link of its animator at start.
 */
#include "ai/Noct_AIStateMachineLink.h"

#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"

void Noct_AIStateMachineLink::setStateMachine(Noct_AIStateMachine* stateMachine) {
    _stateMachine = stateMachine;
}

SKRAAL_CLASS(Noct_AIStateMachineLink) {
    c.base<platform::StateMachineBehaviour>();
}
