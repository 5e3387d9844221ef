/*
 * Writes a journal entry for what the machine tells a state and answers OnUpdate with the type the
 * test chose. OnTriggerEvent goes further and keeps the nearest player in the machine's
 * VisualThreat. The journal is shared by the states and isn't emptied here, so fixtures clear it
 * before a test.
 */
#include "tests/ai/ScriptedState.h"

#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"

namespace skraal::test {

std::vector<std::string> ScriptedState::journal;

void ScriptedState::SetStateMachine(Noct_AIStateMachine* stateMachine) {
    Noct_AIState::SetStateMachine(stateMachine);
    note("attached");
}

void ScriptedState::OnEnterState() {
    note("enter");
}

void ScriptedState::OnExitState() {
    note("exit");
}

void ScriptedState::OnAnimatorIKUpdated() {
    note("ik");
}

void ScriptedState::OnTriggerEvent(AITriggerEventType eventType, platform::Collider& other) {
    note("sensor " + std::string(platform::enumName(eventType)) + " " + other.gameObject().name());
    if (eventType == AITriggerEventType::Exit || !other.compareTag("Player") || !_stateMachine) return;
    AITarget& seen = _stateMachine->VisualThreat;
    const platform::Vector3 position = other.transform().position();
    const float d = platform::Vector3::distance(_stateMachine->sensorPosition(), position);
    // A threat of another type is replaced at any distance, a seen player only by a nearer one:
    // with 3 stored, a report at 2 replaces it and one at 4 doesn't.
    if (seen.type() != AITargetType::Visual_Player || d < seen.distance())
        seen.Set(AITargetType::Visual_Player, &other, position, d);
}

void ScriptedState::OnDestinationReached(bool isReached) {
    note(isReached ? "reached" : "left");
}

AIStateType ScriptedState::OnUpdate() {
    note("update");
    return next == AIStateType::None ? type : next;
}

void ScriptedState::OnAnimatorUpdated() {
    note("move");
    Noct_AIState::OnAnimatorUpdated();
}

}  // namespace skraal::test

SKRAAL_CLASS_AS(skraal::test::ScriptedState, "ScriptedState") {
    c.base<Noct_AIState>();
    c.field("type", &skraal::test::ScriptedState::type);
    c.field("next", &skraal::test::ScriptedState::next);
    c.field("label", &skraal::test::ScriptedState::label);
}

SKRAAL_CLASS_AS(skraal::test::TestStateMachine, "TestStateMachine") {
    c.base<Noct_AIStateMachine>();
}
