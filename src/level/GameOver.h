#pragma once
// A trigger volume that raises its level-state event when anything enters it.
#include "core/EventRelay.h"

class GameOver : public platform::Behaviour {
  public:
    EventRelay::GameState state = EventRelay::GameState::LeveFailed;

    void onTriggerEnter(platform::Collider& other) override;
};
