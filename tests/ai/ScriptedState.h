#pragma once
// A state for tests: it asks the machine for the type it is told to, writes what the machine tells it to
// a shared journal, and takes the nearest collider tagged "Player" in the sensor as the seen player.
#include <string>
#include <vector>

#include "ai/Noct_AIState.h"
#include "ai/Noct_AIStateMachine.h"

namespace skraal::test {

class ScriptedState : public Noct_AIState {
  public:
    // Entries "<label> <what>", in the order the machine called.
    static std::vector<std::string> journal;

    AIStateType type = AIStateType::Idle;
    // What OnUpdate returns; None stays in this state's own type.
    AIStateType next = AIStateType::None;
    std::string label;

    void SetStateMachine(Noct_AIStateMachine* stateMachine) override;
    void OnEnterState() override;
    void OnExitState() override;
    void OnAnimatorIKUpdated() override;
    void OnTriggerEvent(AITriggerEventType eventType, platform::Collider& other) override;
    void OnDestinationReached(bool isReached) override;
    AIStateType GetStateType() override { return type; }
    AIStateType OnUpdate() override;
    void OnAnimatorUpdated() override;

  private:
    void note(const std::string& what) const { journal.push_back(label + " " + what); }
};

// The machine without a brain of its own.
class TestStateMachine : public Noct_AIStateMachine {};

}  // namespace skraal::test
