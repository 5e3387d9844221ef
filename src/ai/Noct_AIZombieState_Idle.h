#pragma once
// The zombie stands still, perceiving, for a drawn time; then it heads for its waypoint.
#include "ai/Noct_AIZombieState.h"
#include "platform/Math.h"

class Noct_AIZombieState_Idle : public Noct_AIZombieState {
  public:
    // Seconds; the idle time is drawn between the two on entering.
    platform::Vector2 _idleTimeRange{10, 60};
    float _idleTime = 0;
    float _timer = 0;

    AIStateType GetStateType() override { return AIStateType::Idle; }
    void OnEnterState() override;
    AIStateType OnUpdate() override;
};
