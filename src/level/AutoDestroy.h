#pragma once
// Removes its object two seconds after it first becomes active (spent effects, debris).
#include "platform/Behaviour.h"

class AutoDestroy : public platform::Behaviour {
  public:
    void awake() override;
    platform::Routine Autodestroy();
};
