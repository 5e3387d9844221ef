#pragma once
// Rolls the camera pivot left or right while a lean trigger or key is held; holds the pose while the
// player is busy (examining, reading, watching a monitor, paused, in the inventory).
#include "platform/Behaviour.h"

class Noct_Leaning : public platform::Behaviour {
  public:
    bool isLeaning = false;
    bool canLean = false;
    // Rate of the approach to the target roll.
    float smoothTime = 5;
    // Roll in degrees at full lean.
    float angle = 10;

    void update() override;
};
