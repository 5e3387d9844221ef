#pragma once
// The player's inventory. Whether it is open is class-wide: the look, the camera states and the hand
// items stop reacting while it is.
#include "platform/Behaviour.h"

class Noct_InventoryManager : public platform::Behaviour {
  public:
    static inline bool inventoryOpen = false;
};
