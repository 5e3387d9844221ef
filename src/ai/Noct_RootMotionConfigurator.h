#pragma once
// While its animation state plays, asks the enemy's machine for root motion: the animation then moves
// (and turns) the enemy instead of its navigation agent.
#include "ai/Noct_AIStateMachineLink.h"

class Noct_RootMotionConfigurator : public Noct_AIStateMachineLink {
  public:
    // Scene fields: the requests added on entering and taken back on leaving.
    int _rootPosition = 0;
    int _rootRotation = 0;
    // Entered with a machine, so leaving takes the requests back.
    bool _rootMotionProcessed = false;

    void onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    void onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;
};
