#pragma once
// A moving platform that carries the player: the rig whose "Body" enters its trigger volume rides
// along as a child of the platform until the body leaves again.
#include "platform/Behaviour.h"

class MovingPlateform : public platform::Behaviour {
  public:
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};
