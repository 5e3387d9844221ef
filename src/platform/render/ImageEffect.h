#pragma once
// A full-screen effect on the picture of the camera on the same object, applied while enabled, in the
// order of the components.
#include "platform/Behaviour.h"

namespace platform {

class ImageEffect : public Behaviour {
  public:
    // How strongly the effect shows, 0 (not at all) to 1.
    float amount = 1.0f;
};

}  // namespace platform
