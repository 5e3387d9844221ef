#pragma once
// The player's digital camera: owned or not, up or down, whole or broken; raising, lowering and breaking
// are requests it carries out itself.
#include "platform/Behaviour.h"

class Noct_DigitalCamera : public platform::Behaviour {
  public:
    bool HasCamera = false;
    // The camera is up before the eyes.
    bool UsingCamera = false;
    // Requests: raise / lower now.
    bool TakeCamera = false;
    bool PutOutCamera = false;
    bool broken = false;
    // Request: break now (a zone that breaks cameras asks; the camera carries it out itself).
    bool BrokeIt = false;

    void CameraUse(bool Draw);
};
