#pragma once
// Keeps a band across the middle sharp and blurs above and below it (the scope).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class TiltShiftEffect : public ImageEffect {
  public:
    // Half height of the sharp band, in viewport units.
    float focusArea = 0.15f;
    float maxBlurSize = 5.0f;
};

}  // namespace platform
