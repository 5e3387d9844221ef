#pragma once
// Bends the picture like a wide lens (the digital camera).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class FishEyeEffect : public ImageEffect {
  public:
    float strengthX = 0.3f;
    float strengthY = 0.3f;
};

}  // namespace platform
