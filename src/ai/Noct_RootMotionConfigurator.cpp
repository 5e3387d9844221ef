/*
 * Asks the AI machine for root motion while an animation state runs and takes the same amounts
 * back when it ends, so the requests cancel out.
 */
#include "ai/Noct_RootMotionConfigurator.h"

#include "ai/Noct_AIStateMachine.h"

#include <algorithm>
#include <limits>

#include "platform/Reflection.h"

namespace {
// A scene file may give any int; the request taken back on leaving must be its exact opposite.
int request(int fromScene) {
    // The smallest int has no positive counterpart, so it is raised by one before it can be
    // negated.
    return std::max(fromScene, -std::numeric_limits<int>::max());
}
}  // namespace

void Noct_RootMotionConfigurator::onStateEnter(platform::Animator&, const platform::AnimatorStateInfo&, int) {
    if (!_stateMachine) return;
    _stateMachine->AddRootMotionRequest(request(_rootPosition), request(_rootRotation));
    _rootMotionProcessed = true;
}

void Noct_RootMotionConfigurator::onStateExit(platform::Animator&, const platform::AnimatorStateInfo&, int) {
    // An exit takes back only what an entry has added.
    if (!_stateMachine || !_rootMotionProcessed) return;
    _stateMachine->AddRootMotionRequest(-request(_rootPosition), -request(_rootRotation));
    _rootMotionProcessed = false;
}

SKRAAL_CLASS(Noct_RootMotionConfigurator) {
    c.base<Noct_AIStateMachineLink>();
    c.field("_rootPosition", &Noct_RootMotionConfigurator::_rootPosition);
    c.field("_rootRotation", &Noct_RootMotionConfigurator::_rootRotation);
}
