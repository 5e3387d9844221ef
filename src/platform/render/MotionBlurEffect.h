#pragma once
// Smears the picture with the frames before it.
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class MotionBlurEffect : public ImageEffect {
  public:
    // Share of the previous picture kept each frame at amount 1.
    float blurAmount = 0.8f;
};

}  // namespace platform
