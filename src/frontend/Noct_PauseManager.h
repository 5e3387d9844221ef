#pragma once
// The pause menu. Whether the game is paused is class-wide: input readers everywhere hold still while it is
// set.
#include "platform/Behaviour.h"

class Noct_PauseManager : public platform::Behaviour {
  public:
    static inline bool GamePaused = false;

    // Closes the pause menu (the resume button; the inventory when it opens over the pause).
    void UnPause();
};
