#pragma once
// Switches objects on when it first becomes active (parts the level keeps hidden while it is built).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_ActiveOnStart : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> ToActiveObjects;

    void awake() override;
};
