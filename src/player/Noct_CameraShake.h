#pragma once
// Shakes the main camera around its rest position, dying away at the given strength; jumpscares send
// it the "Shake" message with a strength.
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Noct_CameraShake : public platform::Behaviour {
  public:
    // How fast the shake dies away, per second.
    float shakeStrength = 0;
    // Current radius of the shake.
    float shake = 1.0f;
    // The camera's rest local position.
    platform::Vector3 originalPosition{};

    void Shake(float value);
    void lateUpdate() override;
};
