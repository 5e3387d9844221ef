#pragma once
// A plain mover for rigs without the first-person controller: walks in the object's facing with
// gravity, and climbs straight up and down inside ladder volumes.
#include "platform/Behaviour.h"
#include "platform/CursorLockMode.h"
#include "platform/Math.h"

class PlayerController : public platform::Behaviour {
  public:
    float speed = 5;
    platform::Vector3 moveDirection;
    float gravity = 500;
    bool climbing = false;
    platform::CursorLockMode wantedLockMode = platform::CursorLockMode::Locked;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void applyLockMode();
};
