#pragma once
// Torn lines and colour noise (a broken camera).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class GlitchEffect : public ImageEffect {
  public:
    float lineJitter = 0.2f;
    float colorDrift = 0.2f;
};

}  // namespace platform
