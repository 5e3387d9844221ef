#pragma once
// A world object the player can work that is not an item: the prompt shown while aiming at it.
#include <string>

#include "platform/Behaviour.h"

class Noct_InteractObject : public platform::Behaviour {
  public:
    std::string ItemName;
};
