#pragma once
// A behaviour on a state of an enemy's animator controller that acts on the enemy's machine while the
// animation state plays. The machine hands itself to every link of its animator at its first activation.
#include "platform/Ref.h"
#include "platform/animation/StateMachineBehaviour.h"

class Noct_AIStateMachine;

class Noct_AIStateMachineLink : public platform::StateMachineBehaviour {
  public:
    platform::Ref<Noct_AIStateMachine> _stateMachine;
    void setStateMachine(Noct_AIStateMachine* stateMachine);
};
