#pragma once
// A free-flying mover for looking round a level: the stick flies it along its own axes, E rises, Q sinks,
// L takes the cursor (again).
#include "platform/Behaviour.h"
#include "platform/CursorLockMode.h"
#include "platform/Ref.h"
#include "platform/physics/CharacterController.h"

class FlyingPlayerController : public platform::Behaviour {
  public:
    // Units per second.
    float moveSpeed = 40.0f;
    platform::CursorLockMode wantedLockMode = platform::CursorLockMode::None;

    void awake() override;
    void update() override;

  private:
    void applyLockMode();
    platform::Ref<platform::CharacterController> mover_;
};
