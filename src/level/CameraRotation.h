#pragma once
// Circles a camera round a target (menu and showroom backdrops): it keeps looking at the target and
// drifts sideways one unit per second, which turns the drift into an orbit.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class CameraRotation : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> Target;
    // Kept for the level designer; the orbit does not use it.
    float DeltaAngel = 0.5f;

    void fixedUpdate() override;
};
