/*
 * Checks how the enemy's state machine passes control between states. Scripted states write what
 * happens to them into a journal, and the table-driven test compares it with the expected one,
 * then looks at the type the machine has stored and at the state it holds. The two can part: a
 * type that no state serves is stored while another state runs. Two further tests cover a second
 * state of the same type and a current state that is destroyed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using T = AIStateType;
using Journal = std::vector<std::string>;

// The machine's part of the journal: attaching, entering, leaving and the frame updates.
Journal statesOnly(const Journal& all) {
    // Order and repeats are kept, because the expected lists are compared entry by entry.
    Journal out;
    for (const std::string& e : all)
        if (e.find(" sensor ") == std::string::npos) out.push_back(e);
    return out;
}

// A setup reads as the type served, the type each update asks for and the label. None as the
// second value stands for the state's own type: after {Idle, None, "idle"} has run, the stored
// type is still Idle.
struct SwitchCase {
    const char* name;
    std::vector<StateSetup> states;
    AIStateType startType;
    int frames;
    Journal expected;
    AIStateType finalType;
    // Label of the state that runs at the end; empty for none.
    std::string finalState;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class StateSwitchingTest : public EnemyRig, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StateSwitchingTest, TheCurrentStateRunsEachFrameAndTheTypeItReturnsIsEntered) {
    const SwitchCase& c = GetParam();
    addEnemy({.states = c.states, .startType = c.startType, .sensor = false});
    step(c.frames);
    EXPECT_EQ(statesOnly(takeJournal()), c.expected);
    EXPECT_EQ(machine->_currentStateType, c.finalType);
    // The cast of a null state gives null, which the comparison turns into the empty label.
    auto* current = dynamic_cast<ScriptedState*>(machine->_currentState.get());
    EXPECT_EQ(current ? current->label : std::string(), c.finalState);
}

// In the fallback case patrol asks for Pursuit, which has no state, so idle is entered but Pursuit
// is stored. In the second frame idle asks for Idle, which differs from Pursuit, so idle is left
// and entered again and Idle is stored. The third frame finds the two equal and just updates.
// Without an idle state, patrol is neither left nor entered again: Pursuit is stored in the first
// frame and matches the request in the second.
INSTANTIATE_TEST_SUITE_P(
    Machine, StateSwitchingTest,
    ::testing::Values(SwitchCase{"OwnTypeCausesNoExitOrEnter",
                                 {{T::Idle, T::Idle, "idle"}},
                                 T::Idle,
                                 3,
                                 {"idle attached", "idle enter", "idle update", "idle update", "idle update"},
                                 T::Idle,
                                 "idle"},
                      SwitchCase{"ReturnedTypeIsLeftForAndEntered",
                                 {{T::Idle, T::Patrol, "idle"}, {T::Patrol, T::None, "patrol"}},
                                 T::Idle,
                                 2,
                                 {"idle attached", "patrol attached", "idle enter", "idle update",
                                  "idle exit", "patrol enter", "patrol update"},
                                 T::Patrol,
                                 "patrol"},
                      SwitchCase{
                          "MissingTypeFallsBackToIdleAndIdleIsEnteredOnceMore",
                          {{T::Idle, T::None, "idle"}, {T::Patrol, T::Pursuit, "patrol"}},
                          T::Patrol,
                          3,
                          {"idle attached", "patrol attached", "patrol enter", "patrol update", "patrol exit",
                           "idle enter", "idle update", "idle exit", "idle enter", "idle update"},
                          T::Idle,
                          "idle"},
                      SwitchCase{"WithoutIdleTheOldStateGoesOnButTheRequestIsStored",
                                 {{T::Patrol, T::Pursuit, "patrol"}},
                                 T::Patrol,
                                 2,
                                 {"patrol attached", "patrol enter", "patrol update", "patrol update"},
                                 T::Pursuit,
                                 "patrol"},
                      SwitchCase{"NoStateForTheStartTypeRunsNothing",
                                 {{T::Idle, T::Patrol, "idle"}},
                                 T::Alerted,
                                 2,
                                 {"idle attached"},
                                 T::Alerted,
                                 ""},
                      SwitchCase{"OnlyTheFirstStateOfATypeServesIt",
                                 {{T::Idle, T::None, "first"}, {T::Idle, T::None, "second"}},
                                 T::Idle,
                                 1,
                                 {"first attached", "first enter", "first update"},
                                 T::Idle,
                                 "first"}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(EnemyRig, TheSecondStateOfATypeIsNeverAttached) {
    addEnemy({.states = {{T::Idle, T::None, "first"}, {T::Idle, T::None, "second"}}, .sensor = false});
    step();
    const auto states = root->getComponents<ScriptedState>();
    // Stops the test if a component is missing, since the next lines index both.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->_stateMachine.get(), machine);
    EXPECT_EQ(states[1]->_stateMachine.get(), nullptr);
    EXPECT_EQ(machine->_states.size(), 1u);
}

// A state that is destroyed leaves the machine without one: it then does nothing each frame.
TEST_F(EnemyRig, ADestroyedCurrentStateLeavesTheMachineIdleWithoutFailing) {
    addEnemy({.states = {{T::Idle, T::None, "idle"}}, .sensor = false});
    step();
    world().destroy(*root->getComponent<ScriptedState>());
    // This frame lets the destruction take effect; what it wrote is dropped, so the two frames
    // after it must leave the journal empty.
    step();
    takeJournal();
    step(2);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(machine->_currentState.get(), nullptr);
}

}  // namespace
}  // namespace skraal::test
