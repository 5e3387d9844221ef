#pragma once
// Turns a flat object about its vertical axis to face the player's camera.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class Camera;
}

class Noct_Billboard : public platform::Behaviour {
  public:
    // The camera of the object named "Camera", refreshed every frame.
    platform::Ref<platform::Camera> cameraToLookAt;

    void update() override;
};
