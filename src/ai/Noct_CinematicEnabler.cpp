/*
 * Passes animation events on to the AI machine: entering the state hands it OnEnter and leaving
 * hands it OnExit, and without a linked machine both do nothing.
 */
#include "ai/Noct_CinematicEnabler.h"

#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"

void Noct_CinematicEnabler::onStateEnter(platform::Animator&, const platform::AnimatorStateInfo&, int) {
    if (_stateMachine) _stateMachine->setCinematicEnabled(OnEnter);
}

void Noct_CinematicEnabler::onStateExit(platform::Animator&, const platform::AnimatorStateInfo&, int) {
    if (_stateMachine) _stateMachine->setCinematicEnabled(OnExit);
}

SKRAAL_CLASS(Noct_CinematicEnabler) {
    c.base<Noct_AIStateMachineLink>();
    c.field("OnEnter", &Noct_CinematicEnabler::OnEnter);
    c.field("OnExit", &Noct_CinematicEnabler::OnExit);
}
