#pragma once
// Sets the "cinematic" flag of the enemy's machine when its animation state starts and when it ends.
#include "ai/Noct_AIStateMachineLink.h"

class Noct_CinematicEnabler : public Noct_AIStateMachineLink {
  public:
    // Scene fields: the flag's value on entering and on leaving the state.
    bool OnEnter = false;
    bool OnExit = false;

    void onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    void onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;
};
