#pragma once
// The "Pause" button (Escape, the gamepad's Start, the on-screen pause button) opens the level's pause
// panel through the level play controller on the same object, and closes it again when pressed while
// the panel is open.
#include "platform/Behaviour.h"

class LevelPauseButton : public platform::Behaviour {
  public:
    void update() override;
};
