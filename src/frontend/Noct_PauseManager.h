#pragma once
// The pause menu. Whether the game is paused is class-wide: input readers everywhere hold still while it is
// set.
#include "platform/Behaviour.h"

class Noct_PauseManager : public platform::Behaviour {
  public:
    static inline bool GamePaused = false;
};
