#pragma once
// A security camera that sweeps to one side and back about the world's up axis, once every 2π seconds
// of real time. The sweep follows time, not frames: it is the same at every frame rate, and as wide as
// rotationAmount degrees per frame at 60 frames per second would make it.
#include "platform/Behaviour.h"

class Noct_SecurityCamera : public platform::Behaviour {
  public:
    // Degrees per frame at the sweep's fastest, at 60 frames per second.
    float rotationAmount = 0;

    void start() override;
    void update() override;

  private:
    // Real time of the last turn.
    double lastTurn_ = 0;
};
