#pragma once
// The "Pause" button (Escape, the gamepad's Start, the on-screen pause button) opens the level's pause
// panel through the level play controller on the same object, and closes it again when pressed while
// the panel is open. A window that loses the focus pauses the level the same way (never resumes it).
#include "platform/Behaviour.h"

class UIController;

class LevelPauseButton : public platform::Behaviour {
  public:
    void update() override;
    void OnApplicationFocus(bool focused);

  private:
    // The level's play controller when the level can be paused or resumed now.
    UIController* controller();
};
