#pragma once
// The held weapon lags behind the look: it slides against the look a little (never more than maxAmount
// per axis) and tilts with it.
#include "platform/Behaviour.h"
#include "platform/Math.h"

class SwayWeapon : public platform::Behaviour {
  public:
    float amount = 0.02f;
    float maxAmount = 0.03f;
    float Smooth = 3;
    float SmoothRotation = 2;
    float tiltAngle = 25;
    // The rest local position, taken at start.
    platform::Vector3 def{};

    void start() override;
    void update() override;
};
