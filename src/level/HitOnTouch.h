#pragma once
// Hits the things on its object that react to hits (a barrel, an animal) when a collider with the given
// tag enters its trigger volume: the level's way of letting the player run into them.
#include <string>

#include "platform/Behaviour.h"

class HitOnTouch : public platform::Behaviour {
  public:
    std::string hitterTag = "Player";

    void onTriggerEnter(platform::Collider& other) override;
};
