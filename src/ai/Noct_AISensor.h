#pragma once
// On an enemy's sensor sphere: hands every trigger report of the sphere to the enemy's machine.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"

class Noct_AIStateMachine;

class Noct_AISensor : public platform::Behaviour {
  public:
    // Set by the machine at its first activation; until then nothing is reported.
    platform::Ref<Noct_AIStateMachine> _parentStateMachine;
    void setParentStateMachine(Noct_AIStateMachine* machine);

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};
