#pragma once
// Recolours the picture: a tint, saturation and brightness (night vision).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class ColorCorrectionEffect : public ImageEffect {
  public:
    Color tint{0.4f, 1.0f, 0.4f, 1.0f};
    float saturation = 0.0f;
    float brightness = 2.0f;
};

}  // namespace platform
