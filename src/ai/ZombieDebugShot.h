#pragma once
// A stand-in for the weapons while they do not exist: a key shoots along the main camera's view, and the
// zombie body part it strikes takes the hit as a weapon would deal it.
#include <string>

#include "platform/Behaviour.h"

class ZombieDebugShot : public platform::Behaviour {
  public:
    // Scene fields.
    std::string key = "K";
    int damage = 25;
    float range = 50;

    void update() override;
};
